// Data files that once broke a reader or a round trip (found by fuzzing), kept as fixtures:
// each must either fail with a read error or read, write and read back to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "platform/FileIo.h"

namespace tavrel {
namespace {

template <class T> void CheckStable(const std::vector<std::uint8_t>& bytes) {
    T first;
    try {
        first.ReadFile(bytes);
    } catch (const ETavrelError&) {
        return;
    }
    std::vector<std::uint8_t> once = first.WriteFile();
    T second;
    second.ReadFile(once);
    EXPECT_EQ(second.WriteFile(), once);
}

TEST(FixtureFiles, ReadOrFailCleanlyAndRoundTrip) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(TAVREL_SOURCE_DIR) / "tests/fixtures/data";
    int seen = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
        std::string ext = file.path().extension().string();
        if (ext != ".ldb" && ext != ".lmt" && ext != ".lmu") continue;
        SCOPED_TRACE(file.path().filename().string());
        auto bytes = ReadWholeFile(file.path().string());
        if (ext == ".ldb") CheckStable<TDEZEVEROVED>(bytes);
        if (ext == ".lmt") CheckStable<TXRUDTRQGTL>(bytes);
        if (ext == ".lmu") CheckStable<TLcfMap>(bytes);
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

} // namespace
} // namespace tavrel
