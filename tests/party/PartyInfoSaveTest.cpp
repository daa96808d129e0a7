// The party record through the save encoding: every member survives, damaged counts cannot reach past blocks.
#include <gtest/gtest.h>
#include <vector>

#include "data/LD_Database.h"
#include "data/LcfStream.h"
#include "party/LGD_PartyInfo.h"
#include "tests/party/PartyFakes.h"

namespace tavrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A fresh writer for each call, so the result holds this one record and two results can be
// compared byte for byte.
Bytes Write(TLcfgPartyInfo& party) {
    TLcfWriter out;
    party.WriteChunks(out);
    return out.Bytes();
}

// As a save is read: the record, then its faces once the actor table is complete.
void Read(TLcfgPartyInfo& party, const Bytes& bytes) {
    TLcfReader in(bytes);
    party.ReadChunks(in);
    party.ReloadAllFaces();
}

TEST(PartyInfoSave, EveryMemberRoundTrips) {
    test::TFakeRoster roster;
    // Actor 3 joins before actor 1, so the member order differs from the id order and a reader
    // that sorted the members would be noticed.
    roster.Add(3, "Heroes", 5);
    roster.Add(1, "Heroes", 2);
    test::TFakeWorld world;

    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    party.AddMember(3);
    party.AddMember(1);
    party.GainItem(300, 4);
    party.GainItem(2, 99);
    // One use out of three: the count stays at 4 and a single use is recorded, which gives the
    // uses block a value other than 0 to carry.
    party.UseItem(300, 3, false);
    party.GainGold(123456);
    party.SetTimer(0, 75);
    party.StartTimer(0, true, false);
    party.SetTimer(1, 5);
    party.StartTimer(1, false, true);
    // Timer 0 was set to 75 * 60 + 59 = 4559 frames; this update takes one off, so the saved value
    // is 4558 and cannot be mistaken for a freshly set timer.
    party.UpdateTimers();
    party.CountBattle();
    party.CountBattle();
    party.CountVictory();
    party.CountDefeat();
    party.CountEscape();
    for (int i = 0; i < 3; ++i)
        party.CountTurn();
    // 500 does not fit into one byte, and neither do item id 300 and the gold above, so these
    // numbers also exercise the longer encodings.
    for (int i = 0; i < 500; ++i)
        party.CountStep();
    const Bytes written = Write(party);

    TLcfgPartyInfo copy;
    // Roster and world are attached before reading: the faces checked below come from the roster,
    // and the world counts the request for the leader's graphic.
    copy.SetActorRoster(&roster);
    copy.SetWorld(&world);
    copy.GainItem(9, 9); // replaced by what is read
    Read(copy, written);
    EXPECT_EQ(copy.PartySize(), 2);
    EXPECT_EQ(copy.MemberIdAt(0), 3);
    EXPECT_EQ(copy.MemberIdAt(1), 1);
    EXPECT_EQ(copy.FaceAt(0), (TPartyFace{"Heroes", 5}));
    EXPECT_EQ(copy.FaceAt(1), (TPartyFace{"Heroes", 2}));
    // Only the copy knows this world, so the single call comes from reading, and it is one call
    // for the whole party and not one per member.
    EXPECT_EQ(world.LeaderGraphicTaken, 1);
    ASSERT_EQ(copy.ItemKindCount(), 2);
    // Item 300 was gained first but 2 is listed first, since the inventory is kept by ascending
    // id. The recorded use has to move along with its item to position 1.
    EXPECT_EQ(copy.ItemIdAt(0), 2);
    EXPECT_EQ(copy.ItemCountAt(0), 99);
    EXPECT_EQ(copy.ItemIdAt(1), 300);
    EXPECT_EQ(copy.ItemCountAt(1), 4);
    EXPECT_EQ(copy.ItemUsesAt(1), 1);
    EXPECT_EQ(copy.Gold(), 123456);
    for (int timer = 0; timer < 2; ++timer) {
        const TPartyTimer a = party.Timer(timer);
        const TPartyTimer b = copy.Timer(timer);
        EXPECT_EQ(b.Frames, a.Frames);
        EXPECT_EQ(b.Active, a.Active);
        EXPECT_EQ(b.Visible, a.Visible);
        EXPECT_EQ(b.InBattle, a.InBattle);
    }
    EXPECT_EQ(copy.Timer(0).Frames, 75 * 60 + 58);
    EXPECT_EQ(copy.Timer(1).InBattle, 1);
    EXPECT_EQ(copy.BattleCount(), 2);
    EXPECT_EQ(copy.VictoryCount(), 1);
    EXPECT_EQ(copy.DefeatCount(), 1);
    EXPECT_EQ(copy.EscapeCount(), 1);
    EXPECT_EQ(copy.TurnCount(), 3);
    EXPECT_EQ(copy.StepCount(), 500);
    // Writing the copy again must give the same bytes, which also covers stored values that have
    // no check of their own above.
    EXPECT_EQ(Write(copy), written);
}

// In the expected bytes each chunk is its id, its length and then its data: 1, 1, 0 is chunk 1
// with one byte of value 0. Gold, timers and counters at their starting values do not appear at
// all.
TEST(PartyInfoSave, EmptyPartyStillWritesItsCounts) {
    TLcfgPartyInfo party;
    // PartySize 0 and an empty member block, ItemKindCount 0 and three empty blocks, the end.
    EXPECT_EQ(Write(party), (Bytes{1, 1, 0, 2, 0, 11, 1, 0, 12, 0, 13, 0, 14, 0, 0}));
}

TEST(PartyInfoSave, ReadsDuplicatesAsWrittenButNeverPastTheBlocks) {
    test::TFakeRoster roster;
    roster.Add(7, "Seven", 1);
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    // Six members announced, two stored (actor 7 twice); three item kinds announced, one id stored,
    // two counts, no uses.
    Read(party, Bytes{1, 1, 6, 2, 4, 7, 0, 7, 0, 11, 1, 3, 12, 2, 5, 0, 13, 2, 9, 9, 0});
    // The member block has four bytes at two per id, so it yields 4 / 2 = 2 members, whatever the
    // announced six says. The duplicate stays, unlike with AddMember.
    EXPECT_EQ(party.PartySize(), 2);
    EXPECT_EQ(party.MemberIdAt(0), 7);
    EXPECT_EQ(party.MemberIdAt(1), 7);
    EXPECT_EQ(party.FaceAt(1), (TPartyFace{"Seven", 1}));
    // An item kind needs an id, a count and a uses entry. The uses block is absent, so no kind is
    // complete and none is kept, although one id and two counts were stored.
    EXPECT_EQ(party.ItemKindCount(), 0);
    EXPECT_EQ(party.ItemCount(5), 0);

    // More than four stored members keep only the four places the party has.
    Read(party, Bytes{1, 1, 5, 2, 10, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 0});
    // Ten bytes hold five ids, and the fifth is dropped. The second read also replaces the two
    // members left by the first.
    EXPECT_EQ(party.PartySize(), 4);
    party.AddMember(7);
    EXPECT_EQ(party.PartySize(), 4);
}

TEST(PartyInfoSave, NewGameTakesTheStartPartyWithinTheActorTable) {
    test::TFakeRoster roster;
    for (int id = 1; id <= 6; ++id)
        roster.Add(id);
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    // Gives the new game something to clear; a fresh party would have no gold anyway.
    party.GainGold(50);
    // With six actors, 9 lies beyond the table, the second 2 is a duplicate and 0 is no actor.
    // That leaves 2, 1, 3, 4, and 5 finds no free place.
    const std::vector<int> start{2, 9, 2, 0, 1, 3, 4, 5};
    party.StartNewGame(start, 6);
    EXPECT_EQ(party.Gold(), 0);
    ASSERT_EQ(party.PartySize(), 4);
    EXPECT_EQ(party.MemberIdAt(0), 2);
    EXPECT_EQ(party.MemberIdAt(1), 1);
    EXPECT_EQ(party.MemberIdAt(3), 4);

    // The database's start party, within its six actors.
    Database().Actors.Resize(6);
    TLcfSystem& db = Database().System;
    // Actor 7 is beyond the six rows, so Reset should seat 5 and 1 with no gap between them.
    db.StartParty = {5, 7, 1};
    db.StartPartySize = 3;
    party.Reset();
    // The database is shared by the tests, so it is reset before the ASSERT below, which would
    // leave the function on failure and skip any later cleanup.
    Database().ResetDatabase();
    ASSERT_EQ(party.PartySize(), 2);
    EXPECT_EQ(party.MemberIdAt(0), 5);
    EXPECT_EQ(party.MemberIdAt(1), 1);
}

} // namespace
} // namespace tavrel
