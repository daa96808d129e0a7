// The world's commands (pictures, panorama, screen, movement, positions, map data, audio) with random
// parameters and strings, run by the interpreters of a small world for a bounded number of frames, with the
// screen, pictures and panorama updated each frame. Failures the data asks for (a picture number outside the
// table, a missing event or picture file) are allowed; a crash, a hang or unbounded growth is not.
#include <cstddef>
#include <cstdint>

#include "data/map/CommandCodes.h"
#include "fuzz/ScriptFuzzWorld.h"
#include "world/LGD_Panorama.h"
#include "world/LGD_Picture.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrel::fuzz::RunScriptWorld(
        data, size, Codes,
        [] {
            Pictures().UpdateAll();
            Panorama().Update();
        },
        [] { Pictures().EraseAll(); });
    return 0;
}
