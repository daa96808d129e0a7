// Teleport and escape skills from the menu: the destinations offered (not the escape record), going back
// to the list, and where the party ends up with the SP paid.
#include "tests/menu/MenuFixture.h"

#include "party/PartyLinks.h"
#include "world/LGD_Party.h"
#include "world/LGD_Teleport.h"

namespace tavrel::test {
namespace {

// Answers the party's questions from the teleport table, so a test changes which skills can be
// used just by editing the table. An escape target counts as present when its map is not 0.
class TTableWorld : public IPartyWorld {
public:
    void RefreshMapEvents() override {}
    int KnownTeleportTargets() const override { return TeleportTable().Count(); }
    bool HasEscapeTarget() const override { return TeleportTable().EscapeTarget().TargetMap != 0; }
    bool PartyInVehicle() const override { return false; }
    void TakeLeaderGraphic() override {}
};

class MenuTeleportTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The party keeps a pointer to a member of this fixture, so TearDown must clear it before
        // the fixture is destroyed.
        PartyInfo().SetWorld(&World);
        TeleportTable().Clear();
        PlayerCharacter().SetPosition(1, 4, 4);
    }
    void TearDown() override {
        TeleportTable().Clear();
        PlayerCharacter().SetPosition(0, 0, 0);
        PartyInfo().SetWorld(nullptr);
        MenuTest::TearDown();
    }
    // One Down reaches the skills command, the first Return takes it and the second picks the
    // first member.
    void OpenSkills() {
        Open();
        Tap(Vk::Down);
        Tap(Vk::Return);
        Tap(Vk::Return);
        ASSERT_EQ(Scene.Screen, ScreenSkills);
    }
    TTableWorld World;
};

TEST_F(MenuTeleportTest, TeleportSkillOffersEveryTargetButTheEscapeRecord) {
    Actor(1).LearnSkill(MenuFix::Return);
    TeleportTable().SetTarget(3, 7, 8, false, 0);
    // Map 5, position 1, 2, with switch 9 to be turned on upon arrival; the checks at the end look
    // for exactly these values.
    TeleportTable().SetTarget(5, 1, 2, true, 9);
    // Set so that the window has something to leave out: the table has an escape record as well,
    // yet the count must stay at 2.
    TeleportTable().EscapeTarget().TargetMap = 2;
    const int sp = Actor(1).Sp;
    OpenSkills();
    Tap(Vk::Return);
    ASSERT_EQ(Scene.Screen, ScreenTeleport);
    EXPECT_EQ(Scene.TeleportWindow.ItemCount, 2);
    // Backing out of the destinations costs nothing; the 5 SP are paid only once a destination is
    // decided.
    Tap(Vk::Escape);
    EXPECT_EQ(Scene.Screen, ScreenSkills);
    EXPECT_EQ(Actor(1).Sp, sp);
    Tap(Vk::Return);
    ASSERT_EQ(Scene.Screen, ScreenTeleport);
    // Moves from the first destination to the second, the one on map 5.
    Tap(Vk::Right);
    Tap(Vk::Return);
    EXPECT_EQ(ActiveScene(), SceneMap);
    EXPECT_EQ(PlayerCharacter().MapId, 5);
    EXPECT_EQ(PlayerCharacter().X, 1);
    EXPECT_EQ(PlayerCharacter().Y, 2);
    EXPECT_TRUE(System().GetSwitch(9));
    EXPECT_EQ(Actor(1).Sp, sp - 5);
}

TEST_F(MenuTeleportTest, EscapeSkillNeedsAnEscapeTargetAndGoesThere) {
    Actor(1).LearnSkill(MenuFix::Flee);
    OpenSkills();
    Tap(Vk::Return);
    EXPECT_EQ(LastSound(), "buzzer"); // no escape target here
    EXPECT_EQ(Scene.Screen, ScreenSkills);
    // Filling in the record while the list is open is enough, because the target is looked up at
    // each decision.
    TLcfgTeleportItem& escape = TeleportTable().EscapeTarget();
    escape.TargetMap = 2;
    escape.TargetX = 5;
    escape.TargetY = 6;
    const int sp = Actor(1).Sp;
    // There is only one place to go, so no destination screen comes up and this single Return
    // moves the party.
    Tap(Vk::Return);
    EXPECT_EQ(ActiveScene(), SceneMap);
    EXPECT_EQ(PlayerCharacter().MapId, 2);
    EXPECT_EQ(PlayerCharacter().X, 5);
    EXPECT_EQ(PlayerCharacter().Y, 6);
    EXPECT_EQ(Actor(1).Sp, sp - 5);
}

} // namespace
} // namespace tavrel::test
