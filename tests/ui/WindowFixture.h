// A window test bench: the generated System picture, a scene and options to choose, the
// input object driven frame by frame through the key state, and lists given by the test.
#pragma once

#include "platform/GameServices.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/TimerService.h"
#include "tests/text/SystemFixture.h"
#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tavrel::test {

// Answers from public fields read at each call, so a test can switch scene or option while a
// window is set up. Cursor sounds are counted instead of played.
class TTestEnvironment : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override { return System.Graphic; }
    int CurrentScene() override { return Scene; }
    bool BattleWindowSmall() override { return Small; }
    bool BattleWindowTransparent() override { return Transparent; }
    int BattleLayout() override { return Layout; }
    int MessageTransparency() override { return Hidden; }
    void PlayCursorSound() override { ++CursorSounds; }

    TSystemFixture System;
    int Scene = MapSceneId;
    bool Small = false;
    bool Transparent = false;
    int Layout = 0;
    int Hidden = 0;
    int CursorSounds = 0;
};

struct TTestSkill {
    std::string Name;
    int Type = 0;
    TSkillCost Cost;
    bool Usable = true;
};

// Serves the same lists whatever list or actor number is asked for. Lookups go through at(), so a
// bad index or an unknown skill id throws std::out_of_range instead of giving an empty answer.
class TTestContent : public IWindowContent {
public:
    int Gold() override { return GoldAmount; }
    std::string CurrencyUnit() override { return Unit; }
    int ItemListLength(int) override { return static_cast<int>(Items.size()); }
    TItemListEntry ItemListEntry(int, int index) override { return Items.at(index); }
    // The text contains a space, so the help window shows it with the narrow-space byte.
    std::string ItemDescription(int itemId) override { return "Opis " + std::to_string(itemId); }
    int SkillCount(int) override { return static_cast<int>(SkillIds.size()); }
    int SkillAt(int, int index) override { return SkillIds.at(index); }
    std::string SkillName(int id) override { return Skills.at(id).Name; }
    std::string SkillDescription(int id) override { return "Skill " + std::to_string(id); }
    int SkillType(int id) override { return Skills.at(id).Type; }
    TSkillCost SkillCost(int id) override { return Skills.at(id).Cost; }
    bool CanUseSkill(int, int id) override { return Skills.at(id).Usable; }
    bool HalfSpCost(int) override { return HalfCost; }
    TActorInfoLine ActorInfo(int) override { return Info; }
    std::optional<int> SkillSubsetPosition(int commandId) override {
        auto found = SubsetCommands.find(commandId);
        // One branch has to be spelled std::optional<int>, as std::nullopt and a plain int have no
        // common type.
        return found == SubsetCommands.end() ? std::nullopt : std::optional<int>(found->second);
    }

    int GoldAmount = 0;
    std::string Unit = "G";
    std::vector<TItemListEntry> Items;
    std::vector<int> SkillIds;
    std::map<int, TTestSkill> Skills;
    bool HalfCost = false;
    TActorInfoLine Info;
    std::map<int, int> SubsetCommands;
};

// The windows' bench: a virtual clock, input, and the environment and content the test holds, installed
// as the services.
template <class TEnvironment, class TContent> class TWindowBench : public ::testing::Test {
protected:
    void SetUp() override {
        Options().Encoding = "CP932";
        ResetServices();
        Services().Windows = &Environment;
        Services().WindowContent = &Content;
        KeyState().ReleaseAll();
        CreateInput();
    }
    void TearDown() override {
        DestroyInput();
        KeyState().ReleaseAll();
        ResetServices();
    }

    THeadlessTimerScope Timers;
    TEnvironment Environment;
    TContent Content;
};

class WindowTest : public TWindowBench<TTestEnvironment, TTestContent> {
protected:
    // One frame of the frame loop: time passes (the sampler runs), then input is taken.
    void Frame() {
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
    }
    // A tap: one frame with the key down, then one with it up.
    template <typename TWindow> void Tap(TWindow& window, int vk) {
        KeyState().SetKey(vk, true);
        Frame();
        window.Update();
        KeyState().SetKey(vk, false);
        Frame();
        window.Update();
    }
    template <typename TWindow> void Steps(TWindow& window, int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            window.Update();
        }
    }
};

} // namespace tavrel::test
