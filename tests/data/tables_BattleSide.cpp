// Rules of the monster, troop, animation and battle-settings records beyond plain reading and
// writing.

#include <gtest/gtest.h>

#include <map>

#include "data/tables/LD_Animation.h"
#include "data/tables/LD_Animation2.h"
#include "data/tables/LD_Battle.h"
#include "data/tables/LD_MonGroup.h"
#include "data/tables/LD_Monster.h"
#include "tests/data/ChunkBytes.h"

namespace tavrel {
namespace {

using namespace test;

// The two defaults differ: an id without an entry gives 1 for a state and 2 for an attribute. Id 0
// and ids past the end of the list are answered in the same way.
TEST(TablesBattleSide, MonsterRanksDefaultToBForStatesAndCForAttributes) {
    TLcfMonsterItem monster;
    // A chunk is its id, its length and that many bytes, and a zero id ends the record. Here chunk
    // 1 holds the single byte 'S', so no rank list is read.
    Read(monster, {0x01, 0x01, 'S', 0x00});
    for (int id : {0, 1, 7, 500}) {
        EXPECT_EQ(monster.MonsterStateRank(id), 1);
        EXPECT_EQ(monster.MonsterAttribRank(id), 2);
    }
    // Written lists drop trailing B entries of states and trailing C entries of attributes.
    monster.MonsterStateRankCount = 4;
    // Only the leading 2 differs from B, which is 1, so one entry stays and the count in chunk 31
    // has to become 1 instead of 4.
    monster.MonsterStateRanks = {2, 1, 1, 1};
    monster.MonsterAttribRankCount = 3;
    monster.MonsterAttribRanks = {1, 2, 2};
    auto chunks = Chunks(Write(monster));
    EXPECT_EQ(chunks[31], TBytes{1});
    EXPECT_EQ(chunks[32], TBytes{2});
    EXPECT_EQ(chunks[33], TBytes{1});
    EXPECT_EQ(chunks[34], TBytes{1});

    TLcfMonster monsters;
    TLcfMonsterItem& cut = monsters.FindOrCreate(1);
    cut.MonsterStateRankCount = 3;
    cut.MonsterStateRanks = {0, 3, 4};
    // The first limit is for states: {0, 3, 4} cut to two entries leaves {0, 3}. State 3 had rank
    // 4 in third place and now falls back to the default 1.
    monsters.CutLists(2, 0);
    EXPECT_EQ(cut.MonsterStateRanks, (TBytes{0, 3}));
    EXPECT_EQ(cut.MonsterStateRank(3), 1);
}

TEST(TablesBattleSide, NestedTablesStartWithTheirDefaultRecords) {
    TLcfMonsterItem monster;
    ASSERT_EQ(monster.MonsterActions.Count(), 1);
    EXPECT_EQ(monster.MonsterActions.ItemAt(0)->ActionRating, 50);

    TLcfMonGroupItem troop;
    EXPECT_EQ(troop.TroopMembers.Count(), 0);
    ASSERT_EQ(troop.TroopEventPages.Count(), 1);
    const TLcfBattleEventPageItem& page = *troop.TroopEventPages.ItemAt(0);
    EXPECT_EQ(page.PageTrigger.TriggerFatigueMax, 100);
    ASSERT_EQ(page.Script.LineCount(), 1);
    EXPECT_EQ(page.Script.CodeAt(0), 0);

    TLcfAnimationItem animation;
    ASSERT_EQ(animation.AnimationFrames.Count(), 20);
    // Ids count from 1 while ItemAt counts from 0, so the last of the 20 frames sits at index 19
    // with id 20.
    EXPECT_EQ(animation.AnimationFrames.ItemAt(19)->Id, 20);
    EXPECT_EQ(animation.AnimationPosition, 2);

    TLcfBattle battle;
    ASSERT_EQ(battle.BattleCommands.Count(), 1);
    EXPECT_EQ(battle.BattleCommands.ItemAt(0)->Id, 1);
}

TEST(TablesBattleSide, TroopMayBeMetBeyondItsTerrainList) {
    TLcfMonGroupItem troop;
    // Chunk 4 gives the count 2 and chunk 5 the flags {1, 0}. Terrain 1 takes the first flag and
    // terrain 2 the second; terrains 3 and 0 have no flag and count as allowed.
    Read(troop, {4, 1, 2, 5, 2, 1, 0, 0});
    EXPECT_TRUE(troop.TroopOnTerrain(1));
    EXPECT_FALSE(troop.TroopOnTerrain(2));
    EXPECT_TRUE(troop.TroopOnTerrain(3));
    EXPECT_TRUE(troop.TroopOnTerrain(0));
    // The terrain list is not cut: its zeros are the point of it.
    auto chunks = Chunks(Write(troop));
    // Dropping the trailing 0 would change the rule for terrain 2: it would lie past the end of
    // the list and be allowed instead of refused.
    EXPECT_EQ(chunks[5], (TBytes{1, 0}));
}

TEST(TablesBattleSide, BattleEventPageScript) {
    TLcfBattleEventPageItem page;
    // An empty script chunk gives a page with no lines.
    Read(page, {12, 0, 0});
    EXPECT_EQ(page.Script.LineCount(), 0);
    // Length chunk 11 disagreeing with the script does not cut it; writing refreshes it.
    Read(page, {11, 1, 9, 12, 4, 0x0A, 0x00, 0x00, 0x00, 0});
    // Chunk 11 claims 9 bytes while chunk 12 holds 4. The chunk's own length governs, so the four
    // bytes give one whole line of code 10.
    ASSERT_EQ(page.Script.LineCount(), 1);
    EXPECT_EQ(page.Script.CodeAt(0), 10);
    auto chunks = Chunks(Write(page));
    EXPECT_EQ(chunks[11], TBytes{4});
    EXPECT_EQ(chunks[12], (TBytes{0x0A, 0, 0, 0}));
}

TEST(TablesBattleSide, ContinueAfterDefeatIsStoredTwiceAndTheLaterChunkWins) {
    TLcfBattle battle;
    // Chunk 4 says 0 and chunk 15, read after it, says 1. The second read swaps the values, which
    // shows that the later chunk decides and not the larger value.
    Read(battle, {4, 1, 0, 15, 1, 1, 0});
    EXPECT_EQ(battle.ContinueAfterDefeat, 1);
    Read(battle, {4, 1, 1, 15, 1, 0, 0});
    EXPECT_EQ(battle.ContinueAfterDefeat, 0);

    // Both chunks must carry the same value: a stale chunk 15 would override chunk 4 on the next
    // read.
    battle.ContinueAfterDefeat = 3;
    auto chunks = Chunks(Write(battle));
    EXPECT_EQ(chunks[4], TBytes{3});
    EXPECT_EQ(chunks[15], TBytes{3});
    battle.ContinueAfterDefeat = 0;
    chunks = Chunks(Write(battle));
    // Presence is tested with count, because indexing the map would insert an empty entry for a
    // missing chunk.
    EXPECT_EQ(chunks.count(4), 0u);
    EXPECT_EQ(chunks.count(15), 0u);
}

TEST(TablesBattleSide, BattleCommandNameIsAlwaysWritten) {
    TLcfBattleCMDItem command;
    auto chunks = Chunks(Write(command));
    // This has to come before the next check: indexing a missing chunk also yields empty bytes, so
    // empty() alone could not tell an empty name from an absent one.
    ASSERT_EQ(chunks.count(1), 1u);
    EXPECT_TRUE(chunks[1].empty());
    EXPECT_EQ(chunks.count(2), 0u);
}

// The expected values fit strength * (7 - n) / 6, with n the frames since TimingFrame, rounded
// down and held to 31. For strength 31 that is 36, held to 31, then 31, 25, 20, 15 and 10.
TEST(TablesBattleSide, FlashFadesOverSixFrames) {
    TLcfAnimationTimingItem timing;
    timing.TimingFrame = 3;
    timing.TimingFlashStrength = 31;
    std::vector<int> strengths;
    for (int frame = 3; frame <= 8; ++frame)
        strengths.push_back(timing.FlashStrengthOnFrame(frame).value_or(-1));
    EXPECT_EQ(strengths, (std::vector<int>{31, 31, 25, 20, 15, 10}));
    // Outside the six frames the result is no value at all, which callers can tell apart from a
    // flash of strength 0.
    EXPECT_FALSE(timing.FlashStrengthOnFrame(2).has_value());
    EXPECT_FALSE(timing.FlashStrengthOnFrame(9).has_value());
    EXPECT_TRUE(timing.CoversFrame(8));
    EXPECT_FALSE(timing.CoversFrame(9));
    // A weaker flash shows the first step without the limit: 12 * 7 / 6 = 14, brighter than the
    // stored strength. The last frame gives 12 * 2 / 6 = 4.
    timing.TimingFlashStrength = 12;
    EXPECT_EQ(timing.FlashStrengthOnFrame(3), 14);
    EXPECT_EQ(timing.FlashStrengthOnFrame(8), 4);
}

TEST(TablesBattleSide, NewBattlerSetNamesTheFirstTwelvePoses) {
    TLcfAnimation2Item set;
    ASSERT_EQ(set.BattlerPoses.Count(), 32);
    ASSERT_EQ(set.BattlerWeapons.Count(), 32);
    EXPECT_EQ(set.BattlerPoses.GetAt(0).PoseName, "Postawa");
    EXPECT_EQ(set.BattlerPoses.GetAt(4).PoseName, "Śmierć");
    EXPECT_EQ(set.BattlerPoses.GetAt(11).PoseName, "Przedmiot");
    EXPECT_EQ(set.BattlerPoses.GetAt(12).PoseName, "");
    // GetAt counts from 0 and ids from 1. Poses from index 12 on exist but have no name, so a pose
    // cannot be judged missing by its empty name.
    EXPECT_EQ(set.BattlerPoses.GetAt(31).Id, 32);
    EXPECT_EQ(set.BattlerWeapons.GetAt(0).WeaponPoseName, "");
    EXPECT_EQ(set.BattlerSetSpeed, 20);
}

// Bytes of an animation table of the given records, each with a name.
TBytes AnimationTable(const std::vector<std::pair<std::int32_t, std::string>>& records) {
    TLcfAnimation table;
    // Clearing first makes the bytes hold just the requested records, whatever a new table starts
    // with.
    table.Clear();
    for (const auto& [id, name] : records)
        table.FindOrCreate(id).AnimationName = name;
    return Write(table);
}

TEST(TablesBattleSide, AnimationTableKeepsParsedRecordsAcrossReads) {
    TLcfAnimation animations;
    // The gap at id 3 is deliberate: GetById goes by id, so record 4 is found although it is third
    // in the table.
    Read(animations, AnimationTable({{1, "a"}, {2, "b"}, {4, "d"}}));
    ASSERT_EQ(animations.Count(), 3);
    EXPECT_EQ(animations.GetById(4).AnimationName, "d");
    EXPECT_TRUE(animations.GetById(4).Parsed());

    // A parsed record is not read again, and is written as the bytes it came from.
    animations.GetById(2).AnimationName = "changed";
    Read(animations, AnimationTable({{1, "x"}, {2, "y"}}));
    // Record 4 is absent from the second read and leaves the table; records 1 and 2 keep what they
    // had in memory, not "x" and "y".
    ASSERT_EQ(animations.Count(), 2);
    EXPECT_EQ(animations.GetById(1).AnimationName, "a");
    EXPECT_EQ(animations.GetById(2).AnimationName, "changed");
    // Record 2 is written as "b", so a change made in memory to a parsed record does not reach the
    // written bytes.
    EXPECT_EQ(Write(animations), AnimationTable({{1, "a"}, {2, "b"}}));

    // A record first met in a later read is parsed then.
    Read(animations, AnimationTable({{1, "x"}, {2, "y"}, {3, "z"}}));
    EXPECT_EQ(animations.GetById(3).AnimationName, "z");

    // Rebuilding the table drops what was kept.
    animations.Resize(1);
    // The rebuilt record 1 counts as unparsed, which is why the next read takes "new" instead of
    // keeping "a".
    EXPECT_FALSE(animations.GetById(1).Parsed());
    Read(animations, AnimationTable({{1, "new"}}));
    EXPECT_EQ(animations.GetById(1).AnimationName, "new");
}

TEST(TablesBattleSide, AnimationTableHoldsOnlyTheRecordsItRead) {
    TLcfAnimation animations;
    animations.Resize(1);
    Read(animations, AnimationTable({{2, "b"}, {4, "d"}}));
    ASSERT_EQ(animations.Count(), 2);
    // Record 1 came from Resize and not from the bytes, so the read removes it. Positions then
    // follow the records read: index 0 is id 2 and index 1 is id 4.
    EXPECT_EQ(animations.FindById(1), nullptr);
    EXPECT_EQ(animations.GetAt(0).AnimationName, "b");
    EXPECT_EQ(animations.GetAt(1).Id, 4);
}

TEST(TablesBattleSide, DamagedAnimationTableIsClearedAndRaises) {
    TLcfAnimation animations;
    Read(animations, AnimationTable({{1, "a"}}));
    TBytes damaged = AnimationTable({{1, "a"}, {2, "b"}});
    // Losing the last two bytes cuts the table short after its count and first record, so the
    // failure comes once reading is under way.
    damaged.resize(damaged.size() - 2);
    EXPECT_THROW(Read(animations, damaged), EStreamReadError);
    // The failed read leaves nothing behind, not even record 1 from the good read before it.
    EXPECT_EQ(animations.Count(), 0);
    // A count the bytes cannot hold is refused before any record is made.
    EXPECT_THROW(Read(animations, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00}), EStreamReadError);
    // The five count bytes carry 4 + 4 * 7 = 32 set bits, while only two bytes follow them.
    EXPECT_EQ(animations.Count(), 0);
}

} // namespace
} // namespace tavrel
