// A small world for interpreter tests: a 20 by 15 map file whose events the tests write, the system state,
// the party, the player, the field scene and the interpreter wired to the map; scripts are written as lines.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "data/map/LcfEventScript.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "script/FieldScriptsWiring.h"
#include "script/LGD_Scripter.h"
#include "ui/LcfMessageWindow.h"
#include "world/FieldScripts.h"
#include "world/FieldWorld.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel::test {

inline TLcfEventScriptLine L(int code, std::initializer_list<std::int32_t> params = {}, int indent = 0,
                             std::string text = {}) {
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.String = std::move(text);
    line.Params.assign(params.begin(), params.end());
    return line;
}

// The lines as a page script; the closing end line is added unless the lines already end with one.
inline TLcfEventScriptList Script(const std::vector<TLcfEventScriptLine>& lines, bool close = true) {
    TLcfEventScriptList script;
    script.Clear();
    for (const TLcfEventScriptLine& line : lines)
        script.AppendLine(line);
    if (close) script.AppendLine(TLcfEventScriptLine{});
    return script;
}

// Common lines.
inline TLcfEventScriptLine SetVar(int id, int op, int value, int indent = 0) {
    return L(Cmd::ChangeVariables, {0, id, id, op, 0, value, 0}, indent);
}
inline TLcfEventScriptLine IfVar(int id, int op, int value, int indent = 0) {
    return L(Cmd::ConditionalBranch, {1, id, 0, value, op, 0}, indent);
}
inline TLcfEventScriptLine IfSwitch(int id, bool on, int indent = 0) {
    return L(Cmd::ConditionalBranch, {0, id, on ? 0 : 1}, indent);
}
inline TLcfEventScriptLine SetSwitch(int id, bool on, int indent = 0) {
    return L(Cmd::ChangeSwitches, {0, id, id, on ? 0 : 1}, indent);
}

class ScriptWorld : public ::testing::Test {
protected:
    void SetUp() override {
        WireFieldWorld();
        WireFieldScripts();
        System().Reset();
        // A window another test left closing holds back the commands that wait for a free window.
        MessageWindow().Hide();
        PartyInfo().StartNewGame({}, 0);
        TLcfgMap& map = GameMap();
        map.Reset();
        map.Events.Clear();
        TLcfMap& file = map.MapFile();
        file.MapEvents.Clear();
        file.Id = 1;
        file.MapWidth = 20;
        file.MapHeight = 15;
        file.ScrollKind = 0;
        file.LowerLayer.ResizeLayer(20, 15);
        file.UpperLayer.ResizeLayer(20, 15);
        ChipSet.LowerPassage.fill(0x0F);
        ChipSet.UpperPassage.fill(0x0F);
        map.TileSet = &ChipSet;
        TLcfgParty& player = PlayerCharacter();
        player.Reset();
        player.MapId = 1;
        player.X = 10;
        player.Y = 10;
        for (int k = 1; k <= 3; ++k) {
            Vehicle(k).Reset();
            Vehicle(k).MapId = 99;
        }
        Database().CommonEvents.Clear();
        CommonEventStates().Clear();
        ForegroundScript().Reset();
        Random().Seed(3);
        KeyState().ReleaseAll();
        CreateInput();
        Scene.Create();
        Scene.Entered = 1;
        SetActiveScene(SceneMap);
    }
    void TearDown() override {
        DestroyInput();
        KeyState().ReleaseAll();
        ForegroundScript().Reset();
        GameMap().TileSet = nullptr;
        GameMap().Events.Clear();
        GameMap().MapFile().MapEvents.Clear();
        Database().CommonEvents.Clear();
        CommonEventStates().Clear();
        Services().Scripts = nullptr;
    }

    // A map event with one page per script (page i + 1 shows script i), made live on the map.
    TLcfgEventItem& AddEvent(int id, int x, int y, const std::vector<TLcfEventScriptList>& pages,
                             int trigger = 0) {
        TLcfEventItem& source = GameMap().MapFile().MapEvents.FindOrCreate(id);
        source.EventX = x;
        source.EventY = y;
        source.EventPages.Clear();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            TLcfEventPageItem& page = source.EventPages.FindOrCreate(static_cast<int>(i) + 1);
            page.PageTrigger = static_cast<std::uint8_t>(trigger);
            page.Script = pages[i];
        }
        TLcfgEventItem& event = GameMap().Events.FindOrCreate(id);
        event.SetupFromSource(1, source);
        return event;
    }
    TLcfCommonEventItem& AddCommonEvent(int id, const TLcfEventScriptList& script, int trigger = CommonCalled,
                                        int switchId = 0) {
        TLcfCommonEventItem& common = Database().CommonEvents.FindOrCreate(id);
        common.CommonEventTrigger = static_cast<std::uint8_t>(trigger);
        common.CommonEventUseSwitch = switchId > 0 ? 1 : 0;
        common.CommonEventSwitch = switchId;
        common.Script = script;
        CommonEventStates().Resize(Database().CommonEvents.Count());
        return common;
    }
    // Runs a script in the foreground interpreter for one map frame's interpreter step.
    void RunForeground(const TLcfEventScriptList& script, int frames = 1) {
        Foreground().Setup(0, script);
        for (int i = 0; i < frames; ++i)
            Foreground().UpdateForeground();
    }
    // One frame of input: the sampler sees the keys, the input object takes them.
    void InputFrame() {
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
    }
    int Var(int id) const { return System().GetVariable(id); }

    TLcfChipSetItem ChipSet;
    TLcfFieldScene Scene;
};

} // namespace tavrel::test
