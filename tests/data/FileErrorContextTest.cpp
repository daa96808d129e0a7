// Read errors of the game's data files name the file, and where the data ran out the byte it stopped at.
#include "data/LD_Database.h"
#include "data/LcfStream.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrel {
namespace {

// Feeds damaged files to the loaders of the database, the map tree and a map, and compares the
// whole error text. A TFileCase holds what differs between the three; the fixture writes the bytes
// to a temporary file, runs the case's loader and hands back the message. The last test reads from
// memory instead, where there is no file to name.
struct TFileCase {
    const char* Name;
    const char* Header;
    std::function<void(const std::string& path)> Load;
    // After the header: bytes whose last chunk size (0x50) runs past the end, so reading stops right after
    // them.
    std::string Cut;
};

// The length goes into a single byte before the text, as in 11 followed by LcfWrongOne, so this
// suits short headers only.
std::string LcfHeader(const std::string& header) {
    return std::string(1, static_cast<char>(header.size())) + header;
}

class FileErrorContext : public ::testing::TestWithParam<TFileCase> {
protected:
    // A load that succeeds is recorded as a failure and yields an empty text, so the caller's
    // comparison fails too. Other exception types pass through to the test runner.
    std::string Failure(const std::string& bytes) {
        const std::string path = Folder.Write("file", bytes);
        try {
            GetParam().Load(path);
        } catch (const EStreamReadError& error) {
            return error.what();
        }
        ADD_FAILURE() << "reading did not fail";
        return {};
    }
    test::TTempFolder Folder;
};

// The length byte is correct, so it is the text that gets refused; this message carries no byte
// position.
TEST_P(FileErrorContext, AWrongHeaderNamesTheFile) {
    EXPECT_EQ(Failure(LcfHeader("LcfWrongOne")),
              std::string(HeaderErrorMessage) + "\nFile: " + Folder.Path() + "file.");
}

TEST_P(FileErrorContext, ATruncatedFileNamesTheFileAndTheByteWhereReadingStopped) {
    const std::string bytes = LcfHeader(GetParam().Header) + GetParam().Cut;
    // The size byte 0x50 is the last one read before the 80 bytes it promises turn out to be
    // absent, so the position equals the file's length.
    EXPECT_EQ(Failure(bytes), "Stream read error\nFile: " + Folder.Path() + "file, reading stopped at byte " +
                                  std::to_string(bytes.size()) + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileErrorContext,
    ::testing::Values(TFileCase{"Database", DatabaseHeader,
                                [](const std::string& path) { TDEZEVEROVED().LoadDatabaseFrom(path); },
                                std::string("\x01\x50", 2)},
                      TFileCase{"MapTree", MapTreeHeader,
                                [](const std::string& path) { TXRUDTRQGTL().LoadMapTreeFrom(path); },
                                std::string("\x01\x01\x01\x50", 4)},
                      TFileCase{"Map", MapFileHeader,
                                [](const std::string& path) { TLcfMap().LoadMapFrom(path, 1); },
                                std::string("\x01\x50", 2)}),
    [](const ::testing::TestParamInfo<TFileCase>& info) { return std::string(info.param.Name); });

TEST(FileErrorContext, BytesReadWithoutAFileKeepTheBareMessage) {
    const std::string header = DatabaseHeader;
    const std::string bytes = LcfHeader(header) + std::string("\x01\x50", 2);
    try {
        TDEZEVEROVED().ReadFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ADD_FAILURE() << "reading did not fail";
    } catch (const EStreamReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

} // namespace
} // namespace tavrel
