// The equipment screen's preview and cancel, the member change on the equipment and status screens,
// and the party order with its confirmation.
#include "tests/menu/MenuFixture.h"

namespace tavrel::test {
namespace {

// Positions in the main command list, with only the three rows these tests use.
enum : int { RowEquip = 2, RowStatus = 4, RowOrder = 6 };

class MenuScreensTest : public MenuTest {
protected:
    // The member is counted in Downs from the first row, so 0 is the leader.
    void OpenEquipment(int member = 0) {
        Open();
        Choose(RowEquip);
        Tap(Vk::Down, member);
        Tap(Vk::Return);
        ASSERT_EQ(Scene.Screen, ScreenEquipment);
    }
    // Reads the order from the party itself, not from the order window, so it shows only what has
    // really been applied.
    std::vector<int> Order() {
        std::vector<int> ids;
        for (int i = 0; i < PartyInfo().PartySize(); ++i)
            ids.push_back(PartyInfo().MemberIdAt(i));
        return ids;
    }
};

TEST_F(MenuScreensTest, PreviewLeavesTheInventoryAloneAndCancelRestoresTheEquipmentExactly) {
    Actor(1).Equip(SlotWeapon, 0);
    PartyInfo().GainItem(MenuFix::Sword, 1);
    PartyInfo().GainItem(MenuFix::GreatSword, 2);
    Actor(1).Equip(SlotWeapon, MenuFix::Sword);
    // A copy, not a reference, so the preview cannot change it and the later comparison covers
    // every slot.
    const auto equipment = Actor(1).Equipment;
    const int attack = Actor(1).EffectiveAttack();
    OpenEquipment();
    Tap(Vk::Return); // the weapon slot
    ASSERT_TRUE(Scene.EquipWindow.InputEnabled);
    EXPECT_EQ(Scene.EquipWindow.ItemCount, 2); // the great sword and the empty candidate
    // Lets a frame pass so that the candidate under the cursor is applied before the attack is
    // read.
    Frame();
    // The worn sword is part of the starting value and gives 10, as the empty candidate shows
    // below. The great sword gives 25, so the preview is 25 - 10 = 15 higher.
    EXPECT_EQ(Actor(1).EffectiveAttack(), attack + 15); // previewing the great sword
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::GreatSword), 2);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Sword), 0);
    Tap(Vk::Right); // the empty candidate
    EXPECT_EQ(Actor(1).EffectiveAttack(), attack - 10);
    Tap(Vk::Escape);
    EXPECT_EQ(Actor(1).Equipment, equipment);
    EXPECT_EQ(Actor(1).EffectiveAttack(), attack);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::GreatSword), 2);
    EXPECT_TRUE(Scene.EquipWindow.SlotWindow.InputEnabled);
    // Chosen for real, the pieces change places with the inventory.
    Tap(Vk::Return);
    Frame();
    Tap(Vk::Return);
    // A real change moves one piece each way: the great swords go from 2 to 1 and the sword from 0
    // back to 1.
    EXPECT_EQ(Actor(1).EquipmentAt(SlotWeapon), MenuFix::GreatSword);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::GreatSword), 1);
    EXPECT_EQ(PartyInfo().ItemCount(MenuFix::Sword), 1);
    Tap(Vk::Escape);
    EXPECT_EQ(Scene.Screen, ScreenMain);
}

TEST_F(MenuScreensTest, LockedOrCursedEquipmentRefusesTheSlot) {
    PartyInfo().GainItem(MenuFix::Sword, 1);
    Actor(1).Equip(SlotWeapon, MenuFix::Sword);
    struct TCase {
        bool Locked, Cursed;
        const char* Sound;
    };
    for (const TCase& c :
         {TCase{true, false, "buzzer"}, TCase{false, true, "buzzer"}, TCase{false, false, "decision"}}) {
        // Both flags are written on every pass, so a lock or curse from the case before cannot
        // carry over. The curse sits on the record of the worn sword, the lock on the actor.
        Actor(1).LockEquipment = c.Locked ? 1 : 0;
        Database().Items.GetById(MenuFix::Sword).ItemCursed = c.Cursed ? 1 : 0;
        Scene.Reset();
        OpenEquipment();
        // Opening the screen makes sounds as well, and only the answer to choosing the slot is
        // wanted.
        Environment.Sounds.clear();
        Tap(Vk::Return);
        EXPECT_EQ(LastSound(), c.Sound) << c.Locked << c.Cursed;
        EXPECT_EQ(Scene.EquipWindow.InputEnabled, !c.Locked && !c.Cursed);
    }
}

TEST_F(MenuScreensTest, LeftAndRightChangeMemberOnlyWithTwoOrMore) {
    struct TCase {
        std::vector<int> Party;
        int Key;
        int Expected; // actor shown after the key
        bool Sound;
    };
    // The change wraps around: Left from the first of three shows actor 3. With a single member
    // the key neither changes anything nor makes a sound.
    const TCase cases[] = {{{1}, Vk::Right, 1, false},
                           {{1}, Vk::Left, 1, false},
                           {{1, 2, 3}, Vk::Right, 2, true},
                           {{1, 2, 3}, Vk::Left, 3, true}};
    for (const TCase& c : cases) {
        PartyInfo().StartNewGame(c.Party, 4);
        for (int row : {RowEquip, RowStatus}) {
            Scene.Reset();
            Open();
            Choose(row);
            Tap(Vk::Return);
            // Once the log is empty, any sound found later comes from the key under test.
            Environment.Sounds.clear();
            Tap(c.Key);
            const int shown = row == RowEquip ? Scene.EquipWindow.Actor : Scene.StatusWindow.Actor;
            EXPECT_EQ(shown, c.Expected) << row << " " << c.Party.size();
            EXPECT_EQ(!Environment.Sounds.empty(), c.Sound) << row << " " << c.Party.size();
        }
    }
}

TEST_F(MenuScreensTest, StatusViewCancelReturnsWithTheGoldWindowBack) {
    Open();
    Choose(RowStatus);
    Tap(Vk::Return);
    ASSERT_EQ(Scene.Screen, ScreenStatus);
    // The status screen widens the gold window from 88 to 124, so leaving must bring back the old
    // width as well as the screen.
    EXPECT_EQ(Scene.GoldWindow.Width, 124);
    Tap(Vk::Escape);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_EQ(Scene.GoldWindow.Width, 88);
}

TEST_F(MenuScreensTest, PartyOrderCancelAndChooseAgain) {
    Open();
    Choose(RowOrder);
    ASSERT_EQ(Scene.Screen, ScreenOrder);
    // Cancel before anybody is chosen: nothing changes.
    Tap(Vk::Escape);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));

    // The command cursor stayed on the order row, so Return opens the screen again.
    Tap(Vk::Return);
    ASSERT_EQ(Scene.Screen, ScreenOrder);
    Tap(Vk::Down, 2);
    Tap(Vk::Return); // Cid first
    Tap(Vk::Return); // the cursor stayed on the empty place
    EXPECT_EQ(LastSound(), "buzzer");
    // With somebody chosen, cancel takes back the last choice instead of leaving the screen.
    Tap(Vk::Escape); // Cid back
    EXPECT_EQ(Scene.OrderWindow.ChosenCount, 0);
    // Cid returns to the third place and not to the end of a closed-up list; places keep their
    // index while members are taken out.
    EXPECT_EQ(Scene.OrderWindow.Remaining[2], 3);
    // The cursor is still on the third place, so moving up takes Cid, Bob and Ann in turn. The
    // third choice brings up the question.
    Tap(Vk::Return);
    Tap(Vk::Up);
    Tap(Vk::Return);
    Tap(Vk::Up);
    Tap(Vk::Return);
    ASSERT_TRUE(Scene.OrderWindow.ConfirmWindow.InputEnabled);
    // "Cofnij": the choice starts over.
    Tap(Vk::Down);
    // Takes the second answer. The party keeps its old order, since nothing is applied before the
    // first answer is given.
    Tap(Vk::Return);
    EXPECT_FALSE(Scene.OrderWindow.ConfirmWindow.IsSetUp());
    EXPECT_EQ(Scene.OrderWindow.ChosenCount, 0);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
    // Cid, Bob, Ann and confirmed.
    Tap(Vk::Down, 2);
    // Two Downs were needed to reach Cid again, so starting over also puts the cursor back at the
    // top.
    Tap(Vk::Return);
    Tap(Vk::Up);
    Tap(Vk::Return);
    Tap(Vk::Up);
    Tap(Vk::Return);
    // The fourth Return answers the question with its first choice, and only now does the party
    // change to 3, 2, 1.
    Tap(Vk::Return);
    EXPECT_EQ(Scene.Screen, ScreenMain);
    EXPECT_EQ(Order(), (std::vector<int>{3, 2, 1}));
}

} // namespace
} // namespace tavrel::test
