// The world's commands (pictures, panorama, screen, movement, positions, map data, audio) with random
// parameters and strings, run by the interpreters of a small world for a bounded number of frames, with the
// screen, pictures and panorama updated each frame. Failures the data asks for (a picture number outside the
// table, a missing event or picture file) are allowed; a crash, a hang or unbounded growth is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
#include "world/LGD_Panorama.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Ship.h"
#include "world/LS_Field.h"

namespace {

using namespace tavrel;

// The commands of the map, movement, screen, pictures, panorama and audio, with a few flow lines.
constexpr int Codes[] = {
    Cmd::EndOfScript,
    Cmd::ShowPicture,
    Cmd::MovePicture,
    Cmd::ErasePicture,
    Cmd::ChangePanorama,
    Cmd::TintScreen,
    Cmd::FlashScreen,
    Cmd::ShakeScreen,
    Cmd::Weather,
    Cmd::ScrollMap,
    Cmd::ShowMapAnimation,
    Cmd::SetMoveRoute,
    Cmd::WaitForAllMoves,
    Cmd::CancelAllMoveRoutes,
    Cmd::PlayerVisibility,
    Cmd::FlashCharacter,
    Cmd::SetEventPosition,
    Cmd::SwapEventPositions,
    Cmd::SetVehiclePosition,
    Cmd::StorePlayerPosition,
    Cmd::GetTerrainId,
    Cmd::GetEventId,
    Cmd::ChangeTile,
    Cmd::ChangeTileSet,
    Cmd::ChangeEncounterSteps,
    Cmd::PlayMusic,
    Cmd::FadeOutMusic,
    Cmd::MemorizeMusic,
    Cmd::PlayMemorizedMusic,
    Cmd::PlaySound,
    Cmd::ChangeSystemMusic,
    Cmd::ChangeSystemSound,
    Cmd::ChangeScreenTransition,
    Cmd::ChangeVehicleGraphic,
    Cmd::Wait,
    Cmd::Loop,
    Cmd::LoopEnd,
    Cmd::BreakLoop,
};
constexpr int FrameLimit = 40;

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

TLcfEventScriptList ReadScript(TBytes& in) {
    TLcfEventScriptList script;
    script.Clear();
    const int lines = 1 + in.Byte() % 24;
    for (int i = 0; i < lines && in.More(); ++i) {
        TLcfEventScriptLine line;
        const std::uint8_t pick = in.Byte();
        line.Code = pick < 224 ? Codes[pick % std::size(Codes)] : in.Int();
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

void MakeWorld() {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static THeadlessTimerScope timers;
    static TLcfFieldScene scene;
    static bool ready = [] {
        CreateInput();
        std::atexit(DestroyInput);
        scene.Create();
        return true;
    }();
    (void)ready;
    if (size < 4) return 0;
    TBytes in{data, size};
    MakeWorld();
    // Two common events (one parallel, one to be called), a map event with a parallel page and another with
    // two pages to call, and the foreground script.
    for (int id = 1; id <= 2; ++id) {
        TLcfCommonEventItem& common = Database().CommonEvents.FindOrCreate(id);
        common.CommonEventTrigger = id == 1 ? CommonParallel : CommonCalled;
        common.Script = ReadScript(in);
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
            item.Script = ReadScript(in);
        }
        GameMap().Events.FindOrCreate(id).SetupFromSource(1, source);
    }
    const TLcfEventScriptList foreground = ReadScript(in);
    Foreground().Setup(2, foreground);
    for (int frame = 0; frame < FrameLimit; ++frame) {
        try {
            SetActiveScene(SceneMap);
            scene.Entered = 1;
            scene.Update();
            Pictures().UpdateAll();
            Panorama().Update();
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
    Pictures().EraseAll();
    Services().Scripts = nullptr;
    ForegroundScript().Reset();
    GameMap().Events.Clear();
    CommonEventStates().Clear();
    Display().Board().SetBrightness(100);
    return 0;
}
