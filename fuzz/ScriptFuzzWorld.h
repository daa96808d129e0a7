// The small world the script fuzz targets run their random command lines on: two common events, two map
// events with two pages each and the foreground script, read from the input, run for a bounded number of
// frames with the message window answering now and then. Each target gives the codes it hits most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "data/map/CommandCodes.h"
#include "gfx/LcfScene.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/Errors.h"
#include "platform/GameServices.h"
#include "platform/MultiInput.h"
#include "platform/TimerService.h"
#include "script/FieldScriptsWiring.h"
#include "script/LGD_Scripter.h"
#include "ui/LcfMessageWindow.h"
#include "world/FieldWorld.h"
#include "world/LGD_CommonEvent.h"
#include "world/LGD_Map.h"
#include "world/LGD_Party.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace tavrel::fuzz {

inline constexpr int FrameLimit = 40;

struct TBytes {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
    bool More() const { return Pos < Size; }
    std::uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
    std::int32_t Int() {
        const std::uint8_t kind = Byte();
        switch (kind % 8) {
        case 0:
            return static_cast<std::int32_t>(Byte() % 8);
        case 1:
            return -static_cast<std::int32_t>(Byte());
        case 2:
            return static_cast<std::int32_t>(Byte()) | (static_cast<std::int32_t>(Byte()) << 8) |
                   (static_cast<std::int32_t>(Byte()) << 16) | (static_cast<std::int32_t>(Byte()) << 24);
        case 3:
            return 10001 + Byte() % 6; // character references
        default:
            return static_cast<std::int32_t>(Byte() % 24);
        }
    }
};

inline TLcfEventScriptList ReadScript(TBytes& in, std::span<const int> codes) {
    TLcfEventScriptList script;
    script.Clear();
    const int lines = 1 + in.Byte() % 24;
    for (int i = 0; i < lines && in.More(); ++i) {
        TLcfEventScriptLine line;
        const std::uint8_t pick = in.Byte();
        line.Code = pick < 224 ? codes[pick % codes.size()] : in.Int();
        const std::uint8_t indent = in.Byte();
        line.Indent = indent < 200 ? indent % 4 : in.Int();
        const int params = in.Byte() % 16;
        for (int p = 0; p < params; ++p)
            line.Params.push_back(in.Int());
        const int chars = in.Byte() % 8;
        for (int c = 0; c < chars; ++c)
            line.String.push_back(static_cast<char>(in.Byte()));
        script.AppendLine(line);
    }
    // Most scripts end as an editor writes them; some do not.
    if (in.Byte() % 4 != 0) script.AppendLine(TLcfEventScriptLine{});
    return script;
}

inline void MakeWorld() {
    WireFieldWorld();
    WireFieldScripts();
    System().Reset();
    PartyInfo().StartNewGame({}, 0);
    TLcfgMap& map = GameMap();
    map.Reset();
    map.Events.Clear();
    TLcfMap& file = map.MapFile();
    file.MapEvents.Clear();
    file.Id = 1;
    file.MapWidth = 20;
    file.MapHeight = 15;
    file.LowerLayer.ResizeLayer(20, 15);
    file.UpperLayer.ResizeLayer(20, 15);
    TLcfgParty& player = PlayerCharacter();
    player.Reset();
    player.MapId = 1;
    player.X = 5;
    player.Y = 5;
    for (int k = 1; k <= 3; ++k) {
        Vehicle(k).Reset();
        Vehicle(k).MapId = 99;
    }
    ForegroundScript().Reset();
    Database().CommonEvents.Clear();
    CommonEventStates().Clear();
    MessageWindow().Hide();
    // A dark screen: transfers draw no transition.
    Display().Board().SetBrightness(0);
}

// Runs one input; `onFrame` adds work to each frame (inside the frame's failure handling), `onEnd` to the
// clean-up. Inputs shorter than 4 bytes are skipped.
inline void RunScriptWorld(const std::uint8_t* data, std::size_t size, std::span<const int> codes,
                           const std::function<void()>& onFrame = {},
                           const std::function<void()>& onEnd = {}) {
    static THeadlessTimerScope timers;
    static TLcfFieldScene scene;
    static bool ready = [] {
        CreateInput();
        std::atexit(DestroyInput);
        scene.Create();
        return true;
    }();
    (void)ready;
    if (size < 4) return;
    TBytes in{data, size};
    MakeWorld();
    // Two common events (one parallel, one to be called), a map event with a parallel page and another with
    // two pages to call, and the foreground script.
    for (int id = 1; id <= 2; ++id) {
        TLcfCommonEventItem& common = Database().CommonEvents.FindOrCreate(id);
        common.CommonEventTrigger = id == 1 ? CommonParallel : CommonCalled;
        common.Script = ReadScript(in, codes);
    }
    CommonEventStates().Resize(2);
    for (int id = 1; id <= 2; ++id) {
        TLcfEventItem& source = GameMap().MapFile().MapEvents.FindOrCreate(id);
        source.EventX = 3 + id;
        source.EventY = 3;
        for (int page = 1; page <= 2; ++page) {
            TLcfEventPageItem& item = source.EventPages.FindOrCreate(page);
            item.PageTrigger = id == 1 ? TriggerParallel : TriggerActionKey;
            item.PageCondition.ConditionFlags = page == 2 ? ConditionOnSwitchA : 0;
            item.PageCondition.ConditionSwitchA = 1;
            item.Script = ReadScript(in, codes);
        }
        GameMap().Events.FindOrCreate(id).SetupFromSource(1, source);
    }
    const TLcfEventScriptList foreground = ReadScript(in, codes);
    Foreground().Setup(2, foreground);
    for (int frame = 0; frame < FrameLimit; ++frame) {
        try {
            SetActiveScene(SceneMap);
            scene.Entered = 1;
            scene.Update();
            if (onFrame) onFrame();
            // The window answers and goes away now and then, so scripts get past their messages.
            TLcfMessageWindow& window = MessageWindow();
            if (frame % 3 == 2) {
                if (window.ChoiceResult) window.ChoiceResult(frame % 5);
                window.Hide();
            }
        } catch (const ETavrelError&) {
            // What the data asks for (an event that does not exist, the call-stack limit) is a failure of the
            // game's data; the next frame goes on.
        }
        // Bounded: no interpreter holds more frames than a stack may, and no frame results beyond the cap.
        if (ForegroundScript().FrameTotal() > MaxScriptFrames) std::abort();
        for (const TLcfgScriptData& f : ForegroundScript().Frames)
            if (f.BranchResults.size() > static_cast<std::size_t>(MaxBranchDepth)) std::abort();
    }
    if (onEnd) onEnd();
    Services().Scripts = nullptr;
    ForegroundScript().Reset();
    GameMap().Events.Clear();
    CommonEventStates().Clear();
    Display().Board().SetBrightness(100);
}

} // namespace tavrel::fuzz
