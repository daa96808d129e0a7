// The battle scene on a small game of the test's own pictures: a black backdrop, a blue monster and a green
// actor. The screen's flash reaches every battle sheet through its colours and a battler's flash only its
// own, both fading over their frames; the end of a victory and of a handled defeat removes the battle-only
// states the worn gear bound and leaves the others; a special command chosen runs the page that answers it.
#include <gtest/gtest.h>

#include <set>
#include <span>

#include "battle/BattleScripter.h"
#include "battle/LGD_Monster.h"
#include "data/map/CommandCodes.h"
#include "tests/battle/BattleStage.h"
#include "tests/party/ActorFixture.h"

namespace tavrel::test {
namespace {

constexpr std::uint16_t Black = 0x0000, Blue = 0x001F, Green = 0x07E0;

class BattleScene : public TBattleStage {
protected:
    BattleScene() : TBattleStage("battle-scene", 3) {
        OneColourPictures();
        TLcfPlayerItem& hero = Database().Actors.FindOrCreate(1);
        hero.ActorName = "Hero";
        hero.ActorCharSet = "Hero";
        SetCurve(hero.ActorCurves, CurveMaxHp, [](int) { return 100; });
        for (int c : {CurveAttack, CurveDefence, CurveSpirit, CurveAgility})
            SetCurve(hero.ActorCurves, c, [](int) { return 20; });
        BlobTroop(50);
        AddDeathState();

        SetActiveScene(SceneBattle);
        PartyOf(1);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
    }

    void Prepare() {
        Scene.PrepareBattle();
        // No monster acts while the test looks: its gauge never fills.
        Scene.Battle.MonstersMayAct = false;
    }
    TLcfgPlayerItem& Hero() { return Actors().ActorById(1); }
    TLcfgMonsterItem& Blob() { return Monsters().MonsterAt(0); }

    // The board after a draw, and one pixel of each battle sheet: found by their colours before any effect.
    struct TProbes {
        int Backdrop = -1, Monster = -1, Actor = -1; // pixel offsets into the board
    };
    const std::uint16_t* Drawn() {
        Scene.Draw();
        return Display().Board().Pixels();
    }
    TProbes FindProbes() {
        const std::uint16_t* board = Drawn();
        const int w = Display().Board().Width();
        TProbes probes;
        // The status window covers the bottom; look above it.
        for (int at = 0; at < w * 150; ++at) {
            if (board[at] == Black && probes.Backdrop < 0) probes.Backdrop = at;
            if (board[at] == Blue && probes.Monster < 0) probes.Monster = at;
            if (board[at] == Green && probes.Actor < 0) probes.Actor = at;
        }
        return probes;
    }
    std::array<std::uint16_t, 3> At(const TProbes& probes) {
        const std::uint16_t* board = Drawn();
        return {board[probes.Backdrop], board[probes.Monster], board[probes.Actor]};
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Scene.BattleStep();
    }

    // Runs the scene's frames, the decision button pressed every other inner frame, until the battle is over.
    void RunToTheEnd() {
        int frames = 0;
        Display().OnFrame = [&frames](std::int64_t) { KeyState().SetKey(Vk::Return, ++frames % 2 == 0); };
        for (int outer = 0; outer < 600 && ActiveScene() == SceneBattle && frames < 3000; ++outer) {
            AdvanceVirtualTime(1000.0 / 60);
            Input().Update();
            Scene.Update();
        }
        Display().OnFrame = nullptr;
    }
};

TEST_F(BattleScene, TheScreenFlashColoursBackdropMonsterAndActorAndFadesOverItsFrames) {
    Prepare();
    const TProbes probes = FindProbes();
    ASSERT_GE(probes.Backdrop, 0);
    ASSERT_GE(probes.Monster, 0);
    ASSERT_GE(probes.Actor, 0);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{Black, Blue, Green}));

    // Red at strength 16 of 32 over 8 frames: red reaches 31 × 16 div 32 = 15 and every channel keeps half.
    Scene.FlashScreen(31, 0, 0, 16, 8);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{0x7800, 0x780F, 0x7BE0}));
    // Four frames on the strength is 8: red 31 × 8 div 32 = 7 over three quarters of the colour.
    Steps(4);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{7 << 11, 7 << 11 | 23, 7 << 11 | 47 << 5}));
    Steps(4);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{Black, Blue, Green}));
}

TEST_F(BattleScene, ABattlersFlashColoursOnlyThatBattler) {
    Prepare();
    const TProbes probes = FindProbes();
    ASSERT_GE(probes.Monster, 0);
    ASSERT_GE(probes.Actor, 0);
    // White at strength 16 over 10 frames on the monster, as before it acts.
    Scene.FlashUnit(Blob(), 31, 31, 31, 16, 10);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{Black, 15 << 11 | 31 << 5 | 31, Green}));
    Steps(10);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{Black, Blue, Green}));

    // The actor's flash, on the sheet its picture shares with no one else here.
    Scene.FlashUnit(Hero(), 0, 0, 31, 16, 4);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{Black, Blue, 31 << 5 | 15}));
    Steps(1);
    EXPECT_NE(At(probes)[2], Green) << "still flashing after one of four frames";
    Steps(3);
    EXPECT_EQ(At(probes), (std::array<std::uint16_t, 3>{Black, Blue, Green}));
}

TEST_F(BattleScene, LayoutTwoStandsWithoutFrameInColumnsOf80OrSharedByFour) {
    Database().BattleSettings.BattleLayout = 2;
    Environment.Layout = 2;
    for (int id = 2; id <= 4; ++id) {
        TLcfPlayerItem& member = Database().Actors.FindOrCreate(id);
        member.ActorName = "Member" + std::to_string(id);
        member.ActorCurves = Database().Actors.FindById(1)->ActorCurves;
    }
    Actors().NewGame();
    for (const int count : {3, 4}) {
        const std::vector<int> members{1, 2, 3, 4};
        PartyInfo().StartNewGame(std::span(members).first(static_cast<std::size_t>(count)), 4);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Prepare();
        const TLcfBattleStatusWindow& status = Scene.StatusWindow;
        ASSERT_EQ(status.X, 76);
        ASSERT_EQ(status.Width, 244);
        const int w = count == 3 ? 80 : 61;
        EXPECT_EQ(status.ColumnWidth2(), w) << count;
        const TVendelRect last = status.GetCursorRect(count - 1);
        EXPECT_EQ(last.Left, (count - 1) * w + 2) << count;
        EXPECT_LE(last.Right, status.Width) << count;
        // The window's corner and the room between a column's face and its numbers show the backdrop.
        const std::uint16_t* board = Drawn();
        const int width = Display().Board().Width();
        EXPECT_EQ(board[(status.Y + 1) * width + status.X + 1], Black) << count;
        EXPECT_EQ(board[(status.Y + 30) * width + status.X + 4], Black) << count;
        // Each row's number stays clear of the window's right edge, where text would be cut.
        for (int i = 0; i < count; ++i)
            EXPECT_LE(status.ColumnPlaces(i).NumberX + 24, status.Width - 6) << count << " " << i;
    }
}

TEST_F(BattleScene, AMemberFelledWhileChoosingHasItsCommandsClosed) {
    Prepare();
    Hero().Gauge = MaxGauge;
    for (int frame = 0; frame < 10 && !Scene.ActorCommandWindow.IsSetUp(); ++frame) {
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        Scene.Update();
    }
    ASSERT_TRUE(Scene.ActorCommandWindow.IsSetUp()) << "the hero's commands are open";
    Hero().AddState(DeathState);
    Input().Update();
    Scene.Update();
    EXPECT_FALSE(Scene.ActorCommandWindow.IsSetUp());
    EXPECT_EQ(Scene.CurrentActor, -1);
    EXPECT_TRUE(Scene.ActionQueue.empty()) << "nothing was chosen for the fallen hero";
}

// Gear that binds state 2 (battle-only) and state 3 (lasting); state 4 (lasting) and state 5 (battle-only)
// come from elsewhere.
class BattleEndStates : public BattleScene {
protected:
    BattleEndStates() {
        for (int id = 2; id <= 5; ++id) {
            TLcfStatusItem& state = Database().States.FindOrCreate(id);
            state.StateName = "state" + std::to_string(id);
            state.StatePersistence = id == 3 || id == 4 ? 1 : 0;
            // As high as death's, so that neither pushes the other out.
            state.StatePriority = Database().States.FindById(DeathState)->StatePriority;
        }
        TLcfItemItem& charm = Database().Items.FindOrCreate(1);
        charm.ItemName = "Charm";
        charm.ItemType = 5; // accessory
        charm.ItemStateMode = 1;
        charm.ItemStates = {0, 1, 1};
        charm.ItemStateCount = 3;
        charm.ItemActors = {1};
        Hero().SetEquipmentDirect(4, 1);
    }
    // The battle binds the gear's states: a full recovery while it runs (as an event's) adds them all.
    void BindInBattle() {
        Prepare();
        Hero().RecoverAll();
        Hero().AddState(4);
        Hero().AddState(5);
        ASSERT_GT(Hero().StateTurns(2), 0);
        ASSERT_GT(Hero().StateTurns(3), 0);
    }
    std::set<int> HeldStates() {
        std::set<int> held;
        for (int id = 1; id <= 5; ++id)
            if (Hero().StateTurns(id) > 0) held.insert(id);
        return held;
    }
};

TEST_F(BattleEndStates, AVictoryRemovesTheGearsBattleOnlyStatesAndKeepsTheLastingOnes) {
    BindInBattle();
    Blob().Hp = 0;
    Scene.InputState = TLcfBattleScene::InputRunning;
    RunToTheEnd();
    ASSERT_EQ(ActiveScene(), SceneMap);
    EXPECT_EQ(HeldStates(), (std::set<int>{3, 4}));
}

TEST_F(BattleEndStates, AHandledDefeatRemovesTheGearsBattleOnlyStatesAndKeepsTheLastingOnes) {
    int result = -1;
    Scene.Request.Start.FromEvent = true;
    Scene.Request.Start.DefeatHandled = true;
    Scene.Request.StoreResult = [&result](int r) { result = r; };
    BindInBattle();
    Hero().AddState(DeathState);
    Scene.InputState = TLcfBattleScene::InputRunning;
    RunToTheEnd();
    ASSERT_EQ(ActiveScene(), SceneMap) << "a handled defeat goes back to the map";
    EXPECT_EQ(result, ResultDefeat);
    EXPECT_EQ(HeldStates(), (std::set<int>{DeathState, 3, 4}));
}

// The hero's one battle command is a special one (kind 6), "Song"; troop pages answer commands 2 and 3.
class SpecialCommand : public BattleScene {
protected:
    SpecialCommand() {
        System().ResizeVariables(10);
        TLcfBattleCMD& commands = Database().BattleSettings.BattleCommands;
        commands.FindOrCreate(1).CommandName = "Atak";
        commands.FindOrCreate(1).CommandKind = CommandAttack;
        commands.FindOrCreate(2).CommandName = "Piesn";
        commands.FindOrCreate(2).CommandKind = CommandSpecial;
        commands.FindOrCreate(3).CommandName = "Taniec";
        commands.FindOrCreate(3).CommandKind = CommandSpecial;
        Database().Actors.FindById(1)->ActorBattleCommands = {2, 0, 0, 0, 0, 0, 0};
        AnswerCommand(1, 2, 7);
        AnswerCommand(2, 3, 9);
    }
    // A page that sets variable 1 to the value when the hero's last command is the given one.
    void AnswerCommand(int page, int command, int value) {
        TLcfBattleEventPageItem& item = Database().Troops.FindById(1)->TroopEventPages.FindOrCreate(page);
        item.PageTrigger.TriggerFlags = TriggerOnCommand;
        item.PageTrigger.TriggerCommandActor = 1;
        item.PageTrigger.TriggerCommand = command;
        TLcfEventScriptLine line;
        line.Code = Cmd::ChangeVariables;
        line.Params = {0, 1, 1, 0, 0, value, 0};
        item.Script.Clear();
        item.Script.AppendLine(line);
        item.Script.AppendLine(TLcfEventScriptLine{});
    }
};

TEST_F(SpecialCommand, ChoosingItRecordsTheCommandAndItsPageRunsBeforeTheActionThatDoesNothing) {
    Prepare();
    Hero().Gauge = MaxGauge;
    const int monsterHp = Blob().Hp, heroHp = Hero().Hp;
    int frames = 0;
    Display().OnFrame = [&frames](std::int64_t) { KeyState().SetKey(Vk::Return, ++frames % 2 == 0); };
    for (int outer = 0; outer < 200 && System().GetVariable(1) == 0; ++outer) {
        KeyState().SetKey(Vk::Return, outer % 2 == 0);
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        Scene.Update();
    }
    Display().OnFrame = nullptr;
    EXPECT_EQ(System().GetVariable(1), 7) << "the page of command 2 ran, not the one of command 3";
    EXPECT_EQ(Hero().LastBattleCommand, 2);
    EXPECT_EQ(Blob().Hp, monsterHp);
    EXPECT_EQ(Hero().Hp, heroHp);
    EXPECT_EQ(ActiveScene(), SceneBattle);
}

} // namespace
} // namespace tavrel::test
