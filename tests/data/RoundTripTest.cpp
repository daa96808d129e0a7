// Every record class through writer and reader with a non-default value in every field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "tests/data/RecordFiller.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Create hands out a new default record at each call, as the test needs three of a class: one to
// fill, one to read into and one to assign to. Fixup may be empty and is then skipped.
struct TRoundTripCase {
    const char* Name;
    std::function<std::unique_ptr<TCatalogBaseItem>()> Create;
    // Puts members that depend on each other back in agreement after filling.
    std::function<void(TCatalogBaseItem&)> Fixup = nullptr;
};

template <class T> std::function<std::unique_ptr<TCatalogBaseItem>()> Make() {
    return [] { return std::make_unique<T>(); };
}

void FixMap(TCatalogBaseItem& item) {
    // The cast holds only because FixMap is paired with TLcfMap in the table of cases.
    auto& map = static_cast<TLcfMap&>(item);
    map.MapWidth = 3;
    map.MapHeight = 2;
    // The filler gives the map size and the tile blocks unrelated values. Here they agree at 3 x 2
    // = 6 tiles, and one tile in each layer is then set off its fill.
    map.LowerLayer.ResizeLayer(3, 2);
    map.UpperLayer.ResizeLayer(3, 2);
    map.LowerLayer.SetTileAt(2, 1, 5000);
    map.UpperLayer.SetTileAt(0, 0, 10005);
}

// Data files kept out of the table below: the database root is covered by its tables.
const TRoundTripCase Cases[] = {
    {"TLcfMusic", Make<TLcfMusic>()},
    {"TLcfSound", Make<TLcfSound>()},
    {"TLcfSystem", Make<TLcfSystem>()},
    {"TLcfTestPlayerItem", Make<TLcfTestPlayerItem>()},
    {"TLcfVocabulary", Make<TLcfVocabulary>()},
    {"TLcfSwitchItem", Make<TLcfSwitchItem>()},
    {"TLcfVariableItem", Make<TLcfVariableItem>()},
    {"TLcfChipSetItem", Make<TLcfChipSetItem>()},
    {"TLcfGroundItem", Make<TLcfGroundItem>()},
    {"TLcfAttribItem", Make<TLcfAttribItem>()},
    {"TLcfCommonEventItem", Make<TLcfCommonEventItem>()},
    {"TXRUDTRQGTLItem", Make<TXRUDTRQGTLItem>()},
    {"TLcfEncountItem", Make<TLcfEncountItem>()},
    {"TLcfMapStartPosition", Make<TLcfMapStartPosition>()},
    {"TLcfEventItem", Make<TLcfEventItem>()},
    {"TLcfEventPageItem", Make<TLcfEventPageItem>()},
    {"TLcfEventCondition", Make<TLcfEventCondition>()},
    {"TLcfMoveRoute", Make<TLcfMoveRoute>()},
    {"TLcfMap", Make<TLcfMap>(), FixMap},
    {"TDEZEVEROVED", Make<TDEZEVEROVED>()},
};

std::set<std::int32_t> TopLevelIds(const Bytes& bytes) {
    std::set<std::int32_t> ids;
    TLcfReader in(bytes);
    for (std::int32_t id = ReadBerInt(in); id != 0; id = ReadBerInt(in)) {
        ids.insert(id);
        // Skipping the payload keeps ids of nested records out of the result. An id stored twice
        // shows up once, as this is a set.
        in.Skip(ReadBerSize(in));
    }
    return ids;
}

TEST(RoundTrip, EveryRecordClassKeepsEveryField) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        auto a = c.Create();
        testing::FillNonDefault(*a);
        if (c.Fixup) c.Fixup(*a);
        TLcfWriter first;
        a->WriteChunks(first);
        // Every described chunk differs from its default, so every one is written.
        std::set<std::int32_t> expected;
        for (const auto& e : a->Schema().Entries())
            expected.insert(e.Id);
        // Comparing whole sets finds chunks that were left out as well as chunks the schema does
        // not name.
        EXPECT_EQ(TopLevelIds(first.Bytes()), expected);

        auto b = c.Create();
        TLcfReader in(first.Bytes());
        b->ReadChunks(in);
        // Reading must also consume the closing 0 and leave nothing behind it.
        EXPECT_TRUE(in.AtEnd());
        TLcfWriter second;
        b->WriteChunks(second);
        // Bytes are compared instead of fields: a field lost in reading would be back at its
        // default, and its chunk would be gone or changed.
        EXPECT_EQ(second.Bytes(), first.Bytes());

        auto copy = c.Create();
        // The source is the filled record, not the one read back, so a failure here points at
        // copying rather than at reading.
        copy->Assign(*a);
        TLcfWriter third;
        copy->WriteChunks(third);
        EXPECT_EQ(third.Bytes(), first.Bytes());
    }
}

} // namespace
} // namespace tavrel
