// The battle scene run as the frame loop runs it, headless, on a small game of the test's own pictures (a
// black backdrop, a blue monster, a green hero): buttons held at the frames a script gives, a watcher
// called at every frame (the frames the scene waits inside its own steps too) and a bound on the frames a
// run may take, so a battle that never ends fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/LGD_Monster.h"
#include "battle/LS_Battle.h"
#include "data/LD_Database.h"
#include "gfx/ImageWriter.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"
#include "platform/FileIo.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "tests/party/ActorFixture.h"
#include "tests/party/TestGameFolder.h"
#include "tests/ui/WindowFixture.h"
#include "ui/LcfMessageWindow.h"
#include "world/LGD_Screen.h"

namespace tavrel::test {

// The battle commands of the test game.
enum TTestCommand : int { CmdAttack = 1, CmdSkills = 2, CmdDefend = 3, CmdItem = 4, CmdEscape = 5 };

class TBattleSceneRun : public ::testing::Test {
protected:
    // How a run stopped.
    enum class TRunEnd { BattleOver, Stopped, FrameBound };

    TBattleSceneRun() : Game("battle-scene-run") {
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        CreateInput();
        ResetServices();
        Environment.Scene = BattleSceneId;
        Services().Windows = &Environment;
        KeyState().ReleaseAll();
        Random().Seed(5);

        Picture("Backdrop", "Night", 320, 240, 1);
        Picture("Monster", "Blob", 40, 40, 2);
        Picture("CharSet", "Hero", 288, 256, 3);
        Database().ResetDatabase();
        const char* names[] = {"Attack", "Skills", "Defend", "Item", "Escape"};
        const int kinds[] = {CommandAttack, CommandSkills, CommandDefend, CommandItem, CommandEscape};
        for (int id = 1; id <= 5; ++id) {
            TLcfBattleCMDItem& command = Database().BattleSettings.BattleCommands.FindOrCreate(id);
            command.CommandName = names[id - 1];
            command.CommandKind = kinds[id - 1];
        }
        for (int id = 1; id <= 4; ++id)
            DbActor(id, id == 1 ? "Hero" : "Member" + std::to_string(id));
        TLcfMonsterItem& blob = Database().Monsters.FindOrCreate(1);
        blob.MonsterName = "Blob";
        blob.MonsterGraphic = "Blob";
        blob.MonsterMaxHp = 50;
        blob.MonsterAgility = 1;
        TLcfMonGroupItem& troop = Database().Troops.FindOrCreate(1);
        TLcfMonGroupMonsterItem& member = troop.TroopMembers.AddNext();
        member.MemberMonster = 1;
        member.MemberX = 100;
        member.MemberY = 90;
        TLcfStatusItem& death = Database().States.FindOrCreate(DeathState);
        death.StateRestriction = RestrictCannotAct;
        death.StatePersistence = 1;
        SetActiveScene(SceneBattle);
        PartyOf(1);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Scene.Request.Start.FromEvent = true;
        Scene.Request.StoreResult = [this](int result) { Result = result; };
    }
    ~TBattleSceneRun() override {
        Scene.Reset();
        MessagePool().Clear();
        MessageWindow().Hide();
        Screen().Reset();
        Display().OnFrame = nullptr;
        KeyState().ReleaseAll();
        ResetServices();
        SetActiveScene(SceneMap);
        DestroyInput();
        SetDisplay(nullptr);
        Database().ResetDatabase();
    }

    // Actor 1 to 4 of the same figures: HP 100, agility 20, commands attack, item, defend, escape.
    TLcfPlayerItem& DbActor(int id, const std::string& name) {
        TLcfPlayerItem& actor = Database().Actors.FindOrCreate(id);
        actor.ActorName = name;
        actor.ActorCharSet = "Hero";
        SetCurve(actor.ActorCurves, CurveMaxHp, [](int) { return 100; });
        SetCurve(actor.ActorCurves, CurveMaxSp, [](int) { return 10; });
        for (int c : {CurveAttack, CurveDefence, CurveSpirit, CurveAgility})
            SetCurve(actor.ActorCurves, c, [](int) { return 20; });
        actor.ActorBattleCommands = {CmdAttack, CmdItem, CmdDefend, CmdEscape, -1, -1, -1};
        return actor;
    }
    // A new game whose party is actors 1 to count.
    void PartyOf(int count) {
        Actors().NewGame();
        PartyInfo().SetActorRoster(&Actors());
        std::vector<int> members;
        for (int id = 1; id <= count; ++id)
            members.push_back(id);
        PartyInfo().StartNewGame(members, count);
    }
    // The scene takes its layout from the database, its windows from the window environment.
    void SetLayout(int layout) {
        Database().BattleSettings.BattleLayout = layout;
        Environment.Layout = layout;
    }
    TLcfgPlayerItem& Member(int index) { return Actors().ActorById(PartyInfo().MemberIdAt(index)); }
    TLcfgMonsterItem& Foe(int index) { return Monsters().MonsterAt(index); }

    // Taps (held one frame, then released) of the button on every other frame.
    static std::function<TButtonSet(int)> TapEvery(TButton button) {
        return [button](int frame) { return frame % 2 == 0 ? TButtonSet{button} : TButtonSet{}; };
    }

    // Runs frames as the frame loop does (input, the scene's update, its drawing, the frame's wait) until
    // the battle is over, stop() holds before a frame, or bound frames have passed.
    TRunEnd Run(int bound, const std::function<bool()>& stop = {}) {
        struct TBound {};
        const int last = Frame + bound;
        Display().OnFrame = [this, last](std::int64_t) {
            ++Frame;
            if (Watch) Watch();
            HoldButtons(Buttons ? Buttons(Frame + 1) : TButtonSet{});
            if (Frame >= last) throw TBound{};
        };
        TRunEnd end = TRunEnd::BattleOver;
        try {
            while (ActiveScene() == SceneBattle) {
                if (stop && stop()) {
                    end = TRunEnd::Stopped;
                    break;
                }
                Input().Update();
                Scene.Update();
                if (ActiveScene() != SceneBattle) break;
                Scene.Draw();
                Display().WaitFrame();
            }
        } catch (const TBound&) {
            end = TRunEnd::FrameBound;
        }
        Display().OnFrame = nullptr;
        return end;
    }

    // Frames run so far (each frame shown, and each the scene waited inside its steps).
    int Frame = 0;
    // The buttons held at the input of a frame.
    std::function<TButtonSet(int frame)> Buttons;
    // Called at every frame after it was drawn.
    std::function<void()> Watch;
    // What the battle wrote to the slot of the event that started it; -1 before.
    int Result = -1;

    THeadlessTimerScope Timers;
    TTestGameFolder Game;
    TTestEnvironment Environment;
    TLcfBattleScene Scene;

private:
    // Pictures of one colour: index 1 black, 2 blue, 3 green.
    void Picture(const std::string& folder, const std::string& name, int width, int height, int index) {
        std::vector<std::uint32_t> palette(256, 0);
        palette[1] = 0x000000;
        palette[2] = 0x0000FF;
        palette[3] = 0x00FF00;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height),
                                         static_cast<std::uint8_t>(index));
        std::filesystem::create_directories(Game.Path / folder);
        WriteFileAtomically((Game.Path / folder / (name + ".png")).string(),
                            EncodePng8(width, height, palette, pixels));
    }
    static void HoldButtons(TButtonSet buttons) {
        KeyState().SetKey(Vk::Return, buttons.Has(TButton::Decision));
        KeyState().SetKey(Vk::Escape, buttons.Has(TButton::Cancel));
        KeyState().SetKey(Vk::Shift, buttons.Has(TButton::Shift));
        KeyState().SetKey(Vk::Up, buttons.Has(TButton::Up));
        KeyState().SetKey(Vk::Down, buttons.Has(TButton::Down));
        KeyState().SetKey(Vk::Left, buttons.Has(TButton::Left));
        KeyState().SetKey(Vk::Right, buttons.Has(TButton::Right));
    }
};

} // namespace tavrel::test
