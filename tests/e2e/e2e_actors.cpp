// The guest rooms above the inn on a copy of the demo game, by keyboard only: the chest's gold and item, the
// smith's sword equipped by his script, Mira joining (she shows in the save list), a skill taught, a level
// for everyone with the reports in the message window, the leader renamed and re-dressed, the poisoned well,
// the healer, and Mira's father taking her home. The saved slot and the state at the end hold each change.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "data/LcfStream.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "platform/FileIo.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"
#include "tests/e2e/e2e_game_copy.h"
#include "tests/e2e/e2e_spine_png.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

using test::ReadSaveImage;
using test::ReadText;
using test::SameShare;

// Taps of one button each, with the frames worth a screenshot named on the way.
class TReplay : public test::TTapReplay {
public:
    // Turns to the one beside (a blocked step only turns), speaks, and closes `pages` message pages.
    void Talk(const char* side, int pages, int pageFrames = 70) {
        Tap(side);
        Tap("Decision", 1, pageFrames);
        for (int i = 1; i < pages; ++i)
            Tap("Decision", 1, pageFrames);
    }
    void CloseLast() { Tap("Decision", 1, 30); }
};

// From the start (15, 12) in town to the inn's door and up its stairs, then up the carpet: the chest, the
// smith, Mira, the master, the statue, the tailor and the well on alternate sides, a few steps with the
// poison, the healer, the diary (saving in slot 1, then the list again), and Mira's father.
TReplay HouseReplay() {
    TReplay r;
    r.WaitUntil(240);
    r.Tap("Decision"); // new game
    r.WaitUntil(380);
    r.Tap("Up", 3);
    r.Tap("Left", 10);
    r.Tap("Up", 4); // through the inn's door
    r.WaitUntil(r.End() + 60);
    r.Tap("Right", 2); // up the stairs beside the door
    r.WaitUntil(r.End() + 60);
    r.Mark("inside", -5);
    r.Tap("Up");
    r.Talk("Right", 1, 90);
    r.Mark("chest", -5);
    r.CloseLast();
    r.Tap("Up");
    r.Talk("Left", 2, 80);
    r.Mark("gift", -5);
    r.CloseLast();
    r.Tap("Up");
    r.Talk("Right", 2);
    r.Mark("joined", -5);
    r.CloseLast();
    r.Tap("Up");
    r.Talk("Left", 2);
    r.Mark("taught", -5);
    r.CloseLast();
    r.Tap("Up");
    r.Mark("before statue", -5);
    // One report page for each of the four members.
    r.Talk("Right", 1, 80);
    r.Mark("level report", -5);
    r.Tap("Decision", 1, 60);
    r.Tap("Decision", 1, 60);
    r.Tap("Decision", 1, 60);
    r.Mark("last report", -5);
    r.CloseLast();
    r.Mark("before tailor", -5);
    r.Tap("Up");
    r.Talk("Left", 2);
    r.Mark("renamed", -5);
    r.CloseLast();
    r.Tap("Up");
    r.Talk("Right", 1, 80);
    r.Mark("poisoned", -5);
    r.CloseLast();
    r.Tap("Down");
    r.Tap("Up");
    r.Tap("Down");
    r.Tap("Up");
    r.Tap("Up");
    r.Talk("Left", 2);
    r.Mark("cured", -5);
    r.CloseLast();
    r.Tap("Up");
    r.Tap("Right");
    r.Tap("Decision", 1, 60); // the diary: the save list, slot 1 under the cursor
    r.Mark("empty list", -5);
    r.Tap("Decision", 1, 80);
    r.Tap("Decision", 1, 60); // the list again, now with slot 1 filled
    r.Mark("save list", -5);
    r.Tap("Cancel", 1, 60);
    r.Tap("Up");
    r.Talk("Left", 2);
    r.Mark("left", -5);
    r.CloseLast();
    r.WaitUntil(r.End() + 20);
    return r;
}

class ActorsEndToEnd : public test::TGameCopyTest {
protected:
    ActorsEndToEnd() : TGameCopyTest("actors") {}
};

TEST_F(ActorsEndToEnd, TheGuestRoomsChangeGoldItemsThePartyAndTheActors) {
    Run(HouseReplay());
    const std::string log = ReadText(Dir / "run.log");
    ASSERT_NE(log.find("transfer 6 9 13"), std::string::npos) << log;
    // The ten people and things of the rooms were spoken to, in order, and the save list opened twice.
    std::size_t at = 0;
    for (const char* start : {"event 6:1 start", "event 6:2 start", "event 6:3 start", "event 6:4 start",
                              "event 6:5 start", "event 6:6 start", "event 6:7 start", "event 6:8 start",
                              "event 6:9 start", "scene 0 -> 5", "scene 0 -> 5", "event 6:10 start"}) {
        at = log.find(start, at);
        ASSERT_NE(at, std::string::npos) << start << " missing in order:\n" << log;
        ++at;
    }

    // Saved at the diary: Mira is the fourth member, in the party record and in the slot's faces.
    auto saved = ReadSaveImage(Dir / "game" / "Save01.lsd");
    ASSERT_EQ(saved->PartyState.PartySize(), 4);
    EXPECT_EQ(saved->PartyState.MemberIdAt(3), 4);
    EXPECT_EQ(saved->Header.LeaderName, "Sir Aren");
    EXPECT_EQ(saved->Header.LeaderLevel, 2);
    EXPECT_EQ(saved->Header.FaceName(3), "Faces");
    EXPECT_EQ(saved->Header.FaceIndex(3), 3);

    auto end = ReadSaveImage(Dir / "end.lsd");
    const TLcfgPartyInfo& party = end->PartyState;
    EXPECT_EQ(party.PartySize(), 3) << "Mira went home";
    EXPECT_EQ(party.Gold(), 300);
    EXPECT_EQ(party.ItemCount(2), 2) << "two ethers from the chest";
    EXPECT_EQ(party.ItemCount(6), 1) << "the old sword back in the bag";
    const TLcfgPlayerItem& leader = end->ActorStates.ActorById(1);
    EXPECT_EQ(leader.Name, "Sir Aren");
    EXPECT_EQ(leader.CharSprite, "Heroes");
    EXPECT_EQ(leader.CharIndex, 4);
    EXPECT_EQ(leader.Equipment[0], 15) << "the smith's silver sword";
    EXPECT_EQ(leader.Skills, (std::vector<std::uint16_t>{1, 9}));
    EXPECT_EQ(end->PlayerState.GraphicIndex, 4);
    for (int id = 1; id <= 4; ++id) {
        const TLcfgPlayerItem& actor = end->ActorStates.ActorById(id);
        EXPECT_EQ(actor.Level, 2) << id;
        for (std::uint16_t state : actor.States)
            EXPECT_EQ(state, 0) << "actor " << id << " cured";
    }
    // The poison took one HP from every member on its fourth step (their first level's HP less one: a level
    // raises the maximum, not the HP).
    const int hp[] = {47, 29, 55, 35};
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(end->ActorStates.ActorById(id).Hp, hp[id - 1]) << id;

    // The screens: the report in the bottom window, changing from member to member; the leader's sprite
    // after the tailor; the well's message; the list showing slot 1 with its faces.
    const test::TRgbImage before = Image("before statue"), report = Image("level report"),
                          lastReport = Image("last report");
    EXPECT_LT(SameShare(before, report, 0, 160, 320, 240), 0.5) << "the report's window";
    EXPECT_GT(SameShare(report, lastReport, 0, 160, 320, 240), 0.8) << "the same window";
    EXPECT_LT(SameShare(report, lastReport, 0, 160, 320, 200), 1.0) << "another member's line";
    const test::TRgbImage beforeTailor = Image("before tailor"), renamed = Image("renamed");
    // The leader stands at (9, 7) after the tailor and at (9, 8) before: compare the two sprites.
    EXPECT_LT(SameShare(beforeTailor, renamed, 144, 96, 168, 128), 0.9) << "the leader in the new armour";
    EXPECT_LT(SameShare(Image("before statue"), Image("poisoned"), 0, 160, 320, 240), 0.5);
    EXPECT_LT(SameShare(Image("save list"), Image("empty list"), 0, 40, 320, 104), 0.9)
        << "slot 1's leader and faces";
}

} // namespace
} // namespace tavrel
