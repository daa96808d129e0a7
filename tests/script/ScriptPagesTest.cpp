// Page choice of map events and what starts them: the highest page whose conditions hold, every condition
// kind, operators beyond the list, empty auto-start pages, and common events that wait for their switch.
#include "tests/script/ScriptFixture.h"

#include "platform/Errors.h"
#include "world/FieldServices.h"

namespace tavrel::test {
namespace {

using ScriptPages = ScriptWorld;

TEST_F(ScriptPages, TheHighestPageWhoseConditionsHoldIsShown) {
    struct TCase {
        const char* Name;
        std::uint8_t Flags;
        int Compare;
        int Value;
        int ExpectedPage;
    };
    System().SetSwitch(1, true);
    System().SetVariable(2, 5);
    PartyInfo().GainItem(4, 1);
    const TCase cases[] = {
        {"two pages hold: the higher one", 0, 0, 0, 2},
        {"switch on", ConditionOnSwitchA, 0, 0, 2},
        {"switch B off fails", ConditionOnSwitchB, 0, 0, 1},
        {"variable equal", ConditionOnVariable, 0, 5, 2},
        {"variable greater fails", ConditionOnVariable, 3, 5, 1},
        {"variable at most", ConditionOnVariable, 2, 5, 2},
        {"variable not equal fails", ConditionOnVariable, 5, 5, 1},
        {"operator 6 always holds", ConditionOnVariable, 6, 99, 2},
        {"operator 200 always holds", ConditionOnVariable, 200, -99, 2},
        {"item held", ConditionOnItem, 0, 0, 2},
        {"actor not in the party fails", ConditionOnActor, 0, 0, 1},
        {"timer 1 at most 10 seconds (stopped, 0)", ConditionOnTimer1, 0, 0, 2},
    };
    for (const TCase& c : cases) {
        TLcfgEventItem& event = AddEvent(1, 3, 3, {Script({SetVar(1, 0, 1)}), Script({SetVar(1, 0, 2)})});
        TLcfEventPageItem& page = GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(2);
        TLcfEventCondition& condition = page.PageCondition;
        condition.ConditionFlags = c.Flags;
        condition.ConditionSwitchA = 1;
        condition.ConditionSwitchB = 2;
        condition.ConditionVariable = 2;
        condition.ConditionCompare = static_cast<std::uint8_t>(c.Compare);
        condition.ConditionValue = c.Value;
        condition.ConditionItem = 4;
        condition.ConditionActor = 1;
        condition.ConditionTimer1 = 10;
        event.SelectPage();
        GameMap().Events.RefreshPages();
        EXPECT_EQ(event.PageIndex(), c.ExpectedPage) << c.Name;
    }
}

TEST_F(ScriptPages, AnEmptyAutoStartPageNeverStartsAndAFullOneRunsOnce) {
    TLcfgEventItem& empty = AddEvent(1, 3, 3, {Script({})}, TriggerAutoStart);
    empty.Update();
    EXPECT_FALSE(empty.Started);
    EXPECT_FALSE(FieldServices().EventsWaiting()) << "it does not hold the player";

    // A full one starts, runs, and (switching itself off) does not start again.
    TLcfgEventItem& scene =
        AddEvent(2, 4, 4, {Script({SetVar(1, 1, 1), SetSwitch(3, true)}), Script({})}, TriggerAutoStart);
    TLcfEventPageItem& after = GameMap().MapFile().MapEvents.GetById(2).EventPages.GetById(2);
    after.PageCondition.ConditionFlags = ConditionOnSwitchA;
    after.PageCondition.ConditionSwitchA = 3;
    after.PageTrigger = TriggerActionKey;
    GameMap().Events.RefreshPages();
    for (int frame = 0; frame < 5; ++frame) {
        for (TLcfgEventItem& event : GameMap().Events)
            event.UpdatedThisFrame = 0;
        scene.Update();
        Foreground().UpdateForeground();
    }
    EXPECT_EQ(Var(1), 1);
    EXPECT_EQ(scene.PageIndex(), 2);
    EXPECT_FALSE(FieldServices().EventsWaiting());
}

TEST_F(ScriptPages, AnAutoStartCommonEventWaitsForItsSwitchAndHoldsThePlayerWhileReady) {
    AddCommonEvent(1, Script({SetVar(1, 1, 1), SetSwitch(5, false)}), CommonAutoStart, 5);
    EXPECT_FALSE(CommonEventStates().GetById(1).IsAutoStartReady());
    EXPECT_FALSE(FieldServices().EventsWaiting());
    System().SetSwitch(5, true);
    EXPECT_TRUE(FieldServices().EventsWaiting());
    Foreground().UpdateForeground();
    EXPECT_EQ(Var(1), 1);
    EXPECT_FALSE(FieldServices().EventsWaiting());
    // An auto-start common event of one line (its end) is never ready.
    AddCommonEvent(2, Script({}), CommonAutoStart);
    EXPECT_FALSE(CommonEventStates().GetById(2).IsAutoStartReady());
    // The table follows the database's count.
    Database().CommonEvents.Clear();
    CommonEventStates().Resize(0);
    EXPECT_TRUE(CommonEventStates().Empty());
    EXPECT_THROW(CommonEventStates().GetAt(0), ETavrelError);
}

TEST_F(ScriptPages, APageChangeSetsTheCharacterFromThePage) {
    TLcfgEventItem& event = AddEvent(1, 3, 3, {Script({}), Script({})});
    TLcfEventPageItem& second = GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(2);
    second.PageCondition.ConditionFlags = ConditionOnSwitchA;
    second.PageCondition.ConditionSwitchA = 1;
    second.PageGraphic = "Guard";
    second.PageGraphicIndex = 3;
    second.PageDirection = DirLeft;
    second.PageTransparent = 1;
    // Values from damaged data: the character's tables clamp them when they are used.
    second.PageMoveFrequency = 200;
    second.PageMoveSpeed = -7;
    second.PageMoveType = 99;
    GameMap().Events.RefreshPages();
    EXPECT_EQ(event.PageIndex(), 1);
    System().SetSwitch(1, true);
    GameMap().Events.RefreshPages();
    EXPECT_EQ(event.PageIndex(), 2);
    EXPECT_EQ(event.GraphicName, "Guard");
    EXPECT_EQ(event.GraphicIndex, 3);
    EXPECT_EQ(event.Facing, DirLeft);
    EXPECT_EQ(event.Transparency, 3);
    for (int frame = 0; frame < 30; ++frame) {
        event.UpdatedThisFrame = 0;
        event.Update();
    }
    EXPECT_EQ(event.X, 3) << "an unknown move type stands still";
    System().SetSwitch(1, false);
    GameMap().Events.RefreshPages();
    EXPECT_EQ(event.PageIndex(), 1);
    // No page at all: the event neither blocks nor is shown.
    GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(1).PageCondition.ConditionFlags =
        ConditionOnSwitchB;
    GameMap().MapFile().MapEvents.GetById(1).EventPages.GetById(1).PageCondition.ConditionSwitchB = 9;
    GameMap().Events.RefreshPages();
    EXPECT_EQ(event.PageIndex(), 0);
    EXPECT_TRUE(event.Through);
    EXPECT_EQ(event.TriggerKind(), TriggerNone);
}

} // namespace
} // namespace tavrel::test

namespace tavrel::test {
namespace {

TEST_F(ScriptPages, ARefreshAfterAScriptsChangeChoosesAsAWholeRefreshWould) {
    // Thirty events with two or three pages on switches and variables 1 to 5 (some also on an item), then
    // random switch and variable changes by script; after each, the pages shown must be those a refresh of
    // every event gives.
    TRandom random(11);
    for (int id = 1; id <= 30; ++id) {
        std::vector<TLcfEventScriptList> pages(static_cast<std::size_t>(2 + random.R(2)), Script({}));
        AddEvent(id, id % 20, id / 20, pages);
        TLcfEventItem& source = GameMap().MapFile().MapEvents.GetById(id);
        for (int p = 2; p <= source.EventPages.Count(); ++p) {
            TLcfEventCondition& c = source.EventPages.GetById(p).PageCondition;
            c.ConditionFlags =
                static_cast<std::uint8_t>(random.R(2) ? ConditionOnSwitchA : ConditionOnVariable);
            if (random.R(6) == 0) c.ConditionFlags |= ConditionOnItem;
            c.ConditionSwitchA = 1 + random.R(5);
            c.ConditionVariable = 1 + random.R(5);
            c.ConditionValue = random.R(4);
            c.ConditionCompare = static_cast<std::uint8_t>(random.R(6));
            c.ConditionItem = 2;
        }
    }
    GameMap().Events.RefreshPages();
    for (int step = 0; step < 300; ++step) {
        // An item gained outside scripts shows at the next refresh a script makes.
        if (step % 50 == 0) PartyInfo().GainItem(2, 1);
        const int id = 1 + random.R(5);
        if (random.R(2))
            RunForeground(Script({SetSwitch(id, random.R(2) != 0)}));
        else
            RunForeground(Script({SetVar(id, random.R(3), random.R(4))}));
        std::vector<int> shown;
        for (TLcfgEventItem& event : GameMap().Events)
            shown.push_back(event.PageIndex());
        GameMap().Events.RefreshPages();
        std::vector<int> whole;
        for (TLcfgEventItem& event : GameMap().Events)
            whole.push_back(event.PageIndex());
        ASSERT_EQ(shown, whole) << "step " << step;
    }
}

} // namespace
} // namespace tavrel::test
