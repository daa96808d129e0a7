/*
 * Checks whole-file reads, atomic writes and INI parsing. The file tests work in a scratch folder
 * of their own, so they share no state, while the INI test parses text held in memory. Failures
 * must surface as ETavrelError, whereas a missing or malformed INI value falls back to the
 * caller's default.
 */
#include "platform/FileIo.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(FileIoTest, WriteAtomicallyReplacesAndReadsBack) {
    test::TTempFolder dir;
    std::string path = dir.Path() + "Save01.lsd";
    std::vector<std::uint8_t> first{1, 2, 3}, second(100000, 7);
    WriteFileAtomically(path, first);
    EXPECT_EQ(ReadWholeFile(path), first);
    WriteFileAtomically(path, second);
    EXPECT_EQ(ReadWholeFile(path), second);
    // The save must be the folder's only entry, so neither write may leave a temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileIoTest, FailuresRaiseWithTheFileName) {
    test::TTempFolder dir;
    try {
        ReadWholeFile(dir.Path() + "missing.ldb");
        FAIL();
    } catch (const ETavrelError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.ldb"), std::string::npos);
    }
    // A folder can be opened on some platforms though not read as a file, so it has to be refused
    // as well.
    EXPECT_THROW(ReadWholeFile(dir.Path()), ETavrelError);
    std::vector<std::uint8_t> bytes{1};
    EXPECT_THROW(WriteFileAtomically(dir.Path() + "no/such/folder/x", bytes), ETavrelError);
}

TEST(IniFileTest, CaseInsensitiveLookupAndPlatformQuirks) {
    // The text packs the quirks together: a byte order mark before a comment, mixed line endings,
    // quotes with a trailing blank, a hexadecimal flag, a repeated key and a line without "=".
    TIniFile ini =
        TIniFile::Parse(std::string_view("\xEF\xBB\xBF; comment\n[Tavrel_RT]\r\n"
                                         "GameTitle = \"Moja gra\" \r\nFullPackageFlag=0x1\n"
                                         "Bad=12x\nkey=first\nKEY=second\nnovalue\n[other]\nKey=3\n"));
    EXPECT_EQ(ini.ReadString("TAVREL_RT", "gametitle", "Untitled"), "Moja gra");
    EXPECT_TRUE(ini.ReadBool("tavrel_rt", "FullPackageFlag", false));
    // A number must parse to its end: "12x" gives the default 5, not 12.
    EXPECT_EQ(ini.ReadInteger("Tavrel_RT", "Bad", 5), 5);
    // With duplicate keys the first one wins, even when the later one differs in case.
    EXPECT_EQ(ini.ReadString("Tavrel_RT", "Key", ""), "first");
    EXPECT_EQ(ini.ReadInteger("OTHER", "key", 0), 3);
    EXPECT_EQ(ini.ReadString("none", "key", "dflt"), "dflt");
    ini.WriteString("New", "A", "b");
    EXPECT_EQ(TIniFile::Parse(ini.Serialize()).ReadString("new", "a", ""), "b");
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

TEST(FileIoTest, ReadingStopsAtTheSizeLimit) {
    test::TTempFolder dir;
    std::string path = dir.Write("big.txt", std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes pass a limit of 1000, and a limit of 999 raises instead
    // of cutting the content short.
    EXPECT_EQ(ReadWholeFile(path, 1000).size(), 1000u);
    EXPECT_THROW(ReadWholeFile(path, 999), ETavrelError);
}

} // namespace
} // namespace tavrel
