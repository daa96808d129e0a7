// The battle scene run as the frame loop runs it, headless, on a small game of the test's own pictures (a
// black backdrop, a blue monster, a green hero): buttons held at the frames a script gives, a watcher
// called at every frame (the frames the scene waits inside its own steps too) and a bound on the frames a
// run may take, so a battle that never ends fails the test instead of hanging it.
#pragma once

#include <functional>
#include <string>

#include "battle/LGD_Monster.h"
#include "tests/battle/BattleStage.h"
#include "tests/party/ActorFixture.h"

namespace tavrel::test {

// The battle commands of the test game.
enum TTestCommand : int { CmdAttack = 1, CmdSkills = 2, CmdDefend = 3, CmdItem = 4, CmdEscape = 5 };

class TBattleSceneRun : public TBattleStage {
protected:
    // How a run stopped.
    enum class TRunEnd { BattleOver, Stopped, FrameBound };

    TBattleSceneRun() : TBattleStage("battle-scene-run", 5) {
        OneColourPictures();
        const char* names[] = {"Attack", "Skills", "Defend", "Item", "Escape"};
        const int kinds[] = {CommandAttack, CommandSkills, CommandDefend, CommandItem, CommandEscape};
        for (int id = 1; id <= 5; ++id) {
            TLcfBattleCMDItem& command = Database().BattleSettings.BattleCommands.FindOrCreate(id);
            command.CommandName = names[id - 1];
            command.CommandKind = kinds[id - 1];
        }
        for (int id = 1; id <= 4; ++id)
            DbActor(id, id == 1 ? "Hero" : "Member" + std::to_string(id));
        BlobTroop(50);
        AddDeathState();
        SetActiveScene(SceneBattle);
        PartyOf(1);
        Scene.Reset();
        Scene.Request.Start.TroopId = 1;
        Scene.Request.Start.BackdropName = "Night";
        Scene.Request.Start.FromEvent = true;
        Scene.Request.StoreResult = [this](int result) { Result = result; };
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

private:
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
