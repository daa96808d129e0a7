/*
 * Drives the party through its public calls and compares the outcome with worked values for
 * inventory, gold, timers, turn conditions, members and averages. Each test builds its own
 * parties, so nothing carries over in them from one test to the next. Where a rule needs actors or
 * a map, a fake roster or world is attached first, and the party then asks it for faces, figures
 * and event refreshes. Many inputs sit at the edges of int, to show that limits hold where plain
 * arithmetic would overflow.
 */
#include <climits>
#include <gtest/gtest.h>
#include <vector>

#include "party/LGD_PartyInfo.h"
#include "tests/party/PartyFakes.h"
#include "tests/party/TestGameFolder.h"

namespace tavrel {
namespace {

using test::TFakeRoster;
using test::TFakeWorld;

// Lists the pairs by position and not by id, so one comparison checks the order, the counts and
// the absence of extra entries.
std::vector<std::pair<int, int>> Inventory(const TLcfgPartyInfo& party) {
    std::vector<std::pair<int, int>> items;
    for (int i = 0; i < party.ItemKindCount(); ++i)
        items.emplace_back(party.ItemIdAt(i), party.ItemCountAt(i));
    return items;
}

TEST(PartyInventory, GainKeepsIdsAscendingAndCapsAt99) {
    TLcfgPartyInfo party;
    party.GainItem(5, 200);
    party.GainItem(3, 1);
    party.GainItem(5, 1);
    party.GainItem(9, 98);
    // 98 + INT_MAX does not fit into an int, so the cap has to be applied without first forming
    // that sum in an int.
    party.GainItem(9, INT_MAX);
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Inventory(party), (V{{3, 1}, {5, 99}, {9, 99}}));

    // Nothing, no item and negative counts are ignored.
    party.GainItem(0, 5);
    party.GainItem(4, 0);
    party.GainItem(4, -3);
    EXPECT_EQ(Inventory(party), (V{{3, 1}, {5, 99}, {9, 99}}));
    // Three entries occupy positions 0 to 2. Position 3 and position -1 are outside the list and
    // answer 0.
    EXPECT_EQ(party.ItemIdAt(3), 0);
    EXPECT_EQ(party.ItemCountAt(-1), 0);
    EXPECT_EQ(party.ItemCount(4), 0);
}

TEST(PartyInventory, LoseRemovesEmptiedEntriesAndIgnoresAbsentOnes) {
    TLcfgPartyInfo party;
    party.GainItem(1, 2);
    party.GainItem(2, 5);
    party.GainItem(3, 1);
    party.LoseItem(7, 1);
    party.LoseItem(2, 0);
    party.LoseItem(2, 3);
    EXPECT_EQ(party.ItemCount(2), 2);
    // Asking for more than is held takes what there is. Both pieces of item 1 go, its entry
    // disappears, and item 2 moves up to position 0.
    party.LoseItem(1, INT_MAX);
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Inventory(party), (V{{2, 2}, {3, 1}}));
}

TEST(PartyInventory, UsesConsumeOnePieceAfterItemUsesAndStartFreshAfterALoss) {
    TLcfgPartyInfo party;
    party.GainItem(4, 3);
    party.UseItem(4, 3, false);
    party.UseItem(4, 3, false);
    EXPECT_EQ(party.ItemCount(4), 3);
    EXPECT_EQ(party.ItemUsesAt(0), 2);
    // The third of three uses takes a piece, so the count falls from 3 to 2 and the uses start
    // again at 0.
    party.UseItem(4, 3, false);
    EXPECT_EQ(party.ItemCount(4), 2);
    EXPECT_EQ(party.ItemUsesAt(0), 0);

    // One use is recorded and then wiped by the loss, which leaves one piece. The two uses that
    // follow stay below three; had the old one survived, they would have consumed the last piece.
    party.UseItem(4, 3, false);
    party.LoseItem(4, 1);
    EXPECT_EQ(party.ItemUsesAt(0), 0);
    party.UseItem(4, 3, false);
    party.UseItem(4, 3, false);
    EXPECT_EQ(party.ItemCount(4), 1);

    // Never consumed: no uses, or the item works through its skill.
    party.GainItem(6, 1);
    for (int i = 0; i < 5; ++i) {
        party.UseItem(6, 0, false);
        party.UseItem(6, 1, true);
    }
    EXPECT_EQ(party.ItemCount(6), 1);
}

TEST(PartyGold, StaysWithinItsRange) {
    TLcfgPartyInfo party;
    party.GainGold(999990);
    // 999990 + INT_MAX exceeds int as well; the result has to stop at 999999.
    party.GainGold(INT_MAX);
    EXPECT_EQ(party.Gold(), 999999);
    party.LoseGold(5);
    EXPECT_EQ(party.Gold(), 999994);
    party.LoseGold(INT_MAX);
    EXPECT_EQ(party.Gold(), 0);
    // Losing a negative amount is a gain. INT_MIN has no positive counterpart in int, so it cannot
    // simply be negated, and the gold still has to end at the upper limit.
    party.LoseGold(INT_MIN);
    EXPECT_EQ(party.Gold(), 999999);
}

TEST(PartyTimers, SetTimerClampsToTheShownRange) {
    struct Case {
        int Seconds;
        int Frames;
    };
    // Frames are seconds * 60 + 59, so 1 gives 119. The top value 359999 is 5999 * 60 + 59, and
    // 6000 seconds already falls back to it. For -1 the formula gives -1, which is raised to 0.
    for (const Case c : {Case{0, 59}, Case{1, 119}, Case{6000, 359999}, Case{INT_MAX, 359999}, Case{-1, 0},
                         Case{INT_MIN, 0}}) {
        TLcfgPartyInfo party;
        party.SetTimer(1, c.Seconds);
        EXPECT_EQ(party.Timer(1).Frames, c.Frames) << c.Seconds;
        EXPECT_EQ(party.Timer(0).Frames, 0);
    }
    TLcfgPartyInfo party;
    // The timers are numbered 0 and 1. Setting or starting another number does nothing, and
    // reading it gives an empty timer.
    party.SetTimer(2, 10);
    party.StartTimer(-1, true, true);
    EXPECT_EQ(party.Timer(2).Frames, 0);
    EXPECT_EQ(party.TimerSeconds(2), 0);
}

TEST(PartyTimers, ZeroSecondsShowsZeroAndStopsOnTheNextUpdate) {
    TFakeWorld world;
    TLcfgPartyInfo party;
    party.SetWorld(&world);
    // Zero seconds still stores 59 frames. 59 / 60 truncates to 0, and the next update moves to
    // 58, stops the timer and hides it. The shown second has not changed, so no refresh is asked
    // for.
    party.SetTimer(0, 0);
    party.StartTimer(0, true, true);
    EXPECT_EQ(party.TimerSeconds(0), 0);
    party.UpdateTimers();
    EXPECT_EQ(party.Timer(0).Active, 0);
    EXPECT_EQ(party.Timer(0).Visible, 0);
    EXPECT_EQ(party.Timer(0).Frames, 58);
    EXPECT_EQ(world.Refreshes, 0);
}

TEST(PartyTimers, RefreshesEventsEachWholeSecondAndStopsAtZeroSeconds) {
    TFakeWorld world;
    TLcfgPartyInfo party;
    party.SetWorld(&world);
    party.SetTimer(0, 2); // 179 frames
    party.SetTimer(1, 5); // set but never started: does not run
    party.StartTimer(0, true, false);
    // 179 - 119 = 60. On the way the shown second changed once, from 120 to 119 frames, which is
    // the one refresh so far.
    for (int i = 0; i < 119; ++i)
        party.UpdateTimers();
    EXPECT_EQ(party.Timer(0).Frames, 60);
    EXPECT_EQ(party.Timer(0).Active, 1);
    EXPECT_EQ(world.Refreshes, 1);
    // From 60 to 59 the display falls from 1 to 0 seconds. This one update both asks for the
    // second refresh and stops the timer.
    party.UpdateTimers();
    EXPECT_EQ(party.Timer(0).Frames, 59);
    EXPECT_EQ(party.Timer(0).Active, 0);
    EXPECT_EQ(world.Refreshes, 2);
    EXPECT_EQ(party.Timer(1).Frames, 359);

    // Stopping leaves the remaining frames alone: 5 * 60 + 59 = 359 before and after.
    party.StopTimer(1);
    EXPECT_EQ(party.Timer(1).Frames, 359);
}

TEST(PartyFigures, TurnMatches) {
    struct Case {
        int Every, First;
        std::vector<int> Turns; // of 0..9, those that match
    };
    // A turn matches when it is First plus a whole multiple of Every: 3 and 2 give 2, 5, 8. With
    // Every 0 only turn First itself matches, and for 4 and 7 the next match, 11, lies outside the
    // ten turns tried.
    for (const Case& c : {Case{3, 2, {2, 5, 8}}, Case{0, 2, {2}}, Case{1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                          Case{4, 7, {7}}}) {
        TLcfgPartyInfo party;
        std::vector<int> matched;
        for (int turn = 0; turn < 10; ++turn) {
            if (party.TurnMatches(c.Every, c.First)) matched.push_back(turn);
            // Counted after the check, so the first question is asked at turn 0.
            party.CountTurn();
        }
        EXPECT_EQ(matched, c.Turns) << c.Every << "," << c.First;
    }
    TLcfgPartyInfo party;
    // At turn 0 the distance to INT_MIN does not fit into an int, nor does INT_MIN / -1. The
    // question must still be answered, with true.
    EXPECT_TRUE(party.TurnMatches(-1, INT_MIN));
}

TEST(PartyMembers, FourPlacesNoDuplicatesAndFacesFollowPositions) {
    TFakeRoster roster;
    for (int id = 1; id <= 6; ++id)
        roster.Add(id, "Face" + std::to_string(id), id);
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    // The second 2 is refused, then 1, 5 and 3 fill the party. Actor 4 finds no place, and 0 and
    // -1 are no actors, so the order is 2, 1, 5, 3.
    for (int id : {2, 2, 1, 5, 3, 4, 0, -1})
        party.AddMember(id);
    ASSERT_EQ(party.PartySize(), 4);
    EXPECT_EQ(party.MemberIdAt(0), 2);
    EXPECT_EQ(party.MemberIdAt(3), 3);
    EXPECT_EQ(party.MemberIdAt(4), 0);
    EXPECT_EQ(party.MemberAt(4), nullptr);
    EXPECT_EQ(party.MemberAt(-1), nullptr);
    EXPECT_EQ(party.MemberAt(1)->ActorId(), 1);

    // Actor 6 is in the roster but not in the party, so this changes nothing. Removing 1 then
    // closes the gap to 2, 5, 3, and the faces have to move with their members.
    party.RemoveMember(6);
    party.RemoveMember(1);
    ASSERT_EQ(party.PartySize(), 3);
    EXPECT_FALSE(party.IsMember(1));
    EXPECT_EQ(party.FaceAt(1), (TPartyFace{"Face5", 5}));
    EXPECT_EQ(party.FaceAt(2), (TPartyFace{"Face3", 3}));
    EXPECT_EQ(party.FaceAt(3), TPartyFace{});
    EXPECT_EQ(party.FaceAt(7), TPartyFace{});
}

TEST(PartyMembers, FaceSheetsShowTheMembersCellsAndMoveUpOnRemoval) {
    test::TTestGameFolder game("party_faces");
    game.AddFaceSet("Heroes");
    TFakeRoster roster;
    roster.Add(1, "Heroes", 5);
    roster.Add(2, "Heroes", 2);
    // No face set of this name is added to the game folder, so this member's sheet is expected to
    // stay blank without raising an error.
    roster.Add(3, "Missing", 0);
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    party.AddMember(1);
    party.AddMember(2);
    party.AddMember(3);
    // The expected pixels tell the cells apart: cell 5 shows 6 here and cell 2 shows 3, one more
    // than the face index.
    EXPECT_EQ(party.FaceSheet(0).Pixel(0, 0), 6);
    EXPECT_EQ(party.FaceSheet(0).Pixel(47, 47), 200);
    EXPECT_EQ(party.FaceSheet(1).Pixel(23, 10), 3);
    EXPECT_EQ(party.FaceSheet(2).Pixel(0, 0), 0);
    EXPECT_TRUE(party.FaceSheet(0).Transparent());

    party.RemoveMember(1);
    // Actor 2 has moved up to the first place and brought cell 2 along; the last place is now
    // empty and has to be blank.
    EXPECT_EQ(party.FaceSheet(0).Pixel(0, 0), 3);
    EXPECT_EQ(party.FaceSheet(2).Pixel(0, 0), 0);

    TVendelBoard board;
    party.DrawFace(board, 0, 100, 50);
    // The board is 320 pixels wide, so index 50 * 320 + 100 is the face's top left pixel. The one
    // to its left must remain untouched.
    EXPECT_NE(board.Pixels()[50 * 320 + 100], 0);
    EXPECT_EQ(board.Pixels()[50 * 320 + 99], 0);
}

TEST(PartyMembers, EquippedItemsCountAsHeld) {
    TFakeRoster roster;
    roster.Add(1).Equipment = {7, 7, 0, 0, 0};
    roster.Add(2).Equipment = {0, 0, 0, 0, 7};
    roster.Add(3).Equipment = {7, 0, 0, 0, 0};
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    party.AddMember(1);
    party.AddMember(2);
    // Two pieces on actor 1 and one on actor 2. Actor 3 wears one too but never joined, so it does
    // not count.
    EXPECT_EQ(party.EquippedCount(7), 3);
    EXPECT_TRUE(party.HasItem(7));
    EXPECT_FALSE(party.HasItem(8));
    party.GainItem(8, 1);
    EXPECT_TRUE(party.HasItem(8));
}

TEST(PartyFigures, AveragesTruncateAndNeverGoBelowOne) {
    TFakeRoster roster;
    roster.Add(1).Agility = 10;
    roster.Add(2).Agility = 15;
    roster.Add(3).Agility = 0;
    roster.Actors[1].LevelValue = 3;
    roster.Actors[2].LevelValue = 4;
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    // An empty party must not divide by its size of 0; both averages answer 1.
    EXPECT_EQ(party.AverageAgility(), 1);
    EXPECT_EQ(party.AverageLevel(), 1);
    party.AddMember(1);
    party.AddMember(2);
    // (10 + 15) / 2 truncates to 12, and the levels give (3 + 4) / 2 = 3.
    EXPECT_EQ(party.AverageAgility(), 12);
    EXPECT_EQ(party.AverageLevel(), 3);
    party.RemoveMember(1);
    party.RemoveMember(2);
    party.AddMember(3);
    EXPECT_EQ(party.AverageAgility(), 1);
}

TEST(PartyFigures, Fatigue) {
    struct Case {
        int Hp, MaxHp, Sp, MaxSp;
        int Fatigue;
    };
    // With 0 of 0 SP, full HP alone is worth 66 of 100 and leaves a fatigue of 34, without
    // dividing by the zero maximum. One third of both gives 33 after truncation, hence 67.
    for (const Case& c : {Case{100, 100, 50, 50, 0}, Case{50, 100, 25, 50, 50}, Case{0, 100, 0, 50, 100},
                          Case{100, 100, 0, 0, 34}, Case{1, 3, 1, 3, 67}}) {
        TFakeRoster roster;
        auto& actor = roster.Add(1);
        actor.HpValue = c.Hp;
        actor.MaxHpValue = c.MaxHp;
        actor.SpValue = c.Sp;
        actor.MaxSpValue = c.MaxSp;
        TLcfgPartyInfo party;
        party.SetActorRoster(&roster);
        party.AddMember(1);
        EXPECT_EQ(party.Fatigue(), c.Fatigue) << c.Hp << "/" << c.MaxHp << " " << c.Sp << "/" << c.MaxSp;
    }
    TFakeRoster roster;
    auto& actor = roster.Add(1);
    actor.HpValue = 300;
    actor.MaxHpValue = 100;
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    // The actor is in the roster but not yet in the party, and an empty party has no fatigue.
    EXPECT_EQ(party.Fatigue(), 0);
    party.AddMember(1);
    // HP at three times the maximum would push the fatigue below 0. The exception is caught by
    // hand because its text is checked too: it has to name the unit that stopped.
    try {
        party.Fatigue();
        FAIL() << "fatigue below 0 must stop";
    } catch (const EAssertionFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("LGD_PartyInfo"), std::string::npos);
    }
}

TEST(PartyMembers, MissingActorRaisesTheActorTablesMessage) {
    TFakeRoster roster;
    roster.Add(1);
    TLcfgPartyInfo party;
    party.SetActorRoster(&roster);
    party.AddMember(1);
    // The party keeps the id and asks the roster again on each access, so the actor is missed only
    // when MemberAt is called.
    roster.Actors.clear();
    EXPECT_THROW(
        {
            try {
                party.MemberAt(0);
            } catch (const ETavrelError& e) {
                EXPECT_STREQ(e.what(), "Odwołanie do zdarzenia: Bohater - nie istnieje.");
                // Thrown on so that EXPECT_THROW still sees the exception after its text has been
                // compared.
                throw;
            }
        },
        ETavrelError);
}

} // namespace
} // namespace tavrel
