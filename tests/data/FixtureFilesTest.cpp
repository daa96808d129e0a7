// Data files that once broke a reader or a round trip (found by fuzzing), kept as fixtures: each is listed
// with what it must do, read (and then write and read back to the same bytes) or fail with a read error, so
// a reader that starts refusing a file it read before fails here instead of passing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "platform/FileIo.h"

namespace tavrel {
namespace {

enum class TOutcome { Reads, FailsToRead };

// Every fixture of tests/fixtures/data with an LCF extension, and what reading it must give.
const std::map<std::string, TOutcome> Expected = {
    {"lmt_encounter_troop_zero.lmt", TOutcome::Reads}, // encounter troop 0 survives a round trip
};

template <class T> void Check(const std::vector<std::uint8_t>& bytes, TOutcome expected) {
    T first;
    try {
        first.ReadFile(bytes);
    } catch (const ETavrelError& error) {
        EXPECT_EQ(expected, TOutcome::FailsToRead) << "reading failed: " << error.what();
        return;
    }
    EXPECT_EQ(expected, TOutcome::Reads) << "reading succeeded";
    std::vector<std::uint8_t> once = first.WriteFile();
    T second;
    second.ReadFile(once);
    EXPECT_EQ(second.WriteFile(), once);
}

TEST(FixtureFiles, EachReadsAndRoundTripsOrFailsAsListed) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(TAVREL_SOURCE_DIR) / "tests/fixtures/data";
    std::size_t seen = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
        std::string ext = file.path().extension().string();
        if (ext != ".ldb" && ext != ".lmt" && ext != ".lmu") continue;
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        auto expected = Expected.find(name);
        if (expected == Expected.end()) {
            ADD_FAILURE() << "a fixture without an expected outcome: list it in Expected";
            continue;
        }
        auto bytes = ReadWholeFile(file.path().string());
        if (ext == ".ldb") Check<TDEZEVEROVED>(bytes, expected->second);
        if (ext == ".lmt") Check<TXRUDTRQGTL>(bytes, expected->second);
        if (ext == ".lmu") Check<TLcfMap>(bytes, expected->second);
        ++seen;
    }
    EXPECT_EQ(seen, Expected.size()) << "a listed fixture is missing";
}

} // namespace
} // namespace tavrel
