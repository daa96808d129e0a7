// Screen commands: erase and show the screen, tint, flash, shake, the map's scroll, weather, battle
// animations on the map, and the pictures.
#include <algorithm>
#include <string>

#include "data/map/CommandCodes.h"
#include "gfx/VendelDraw.h"
#include "party/LGD_System.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptCommands.h"
#include "script/ScriptTiming.h"
#include "script/ScriptWindow.h"
#include "world/LGD_Party.h"
#include "world/LGD_Picture.h"
#include "world/LGD_Screen.h"
#include "world/LS_Field.h"

namespace tavrel {

namespace {

void EraseScreen(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    // The message window is closed before the early returns, so it goes away even when there is
    // nothing to erase.
    ScriptWindow::Close();
    // A board already at brightness 0 or below is not erased again. Without a display this test is
    // skipped and the scene is still told.
    if (HasDisplay() && Display().Board().Brightness() <= 0) return;
    TLcfFieldScene* scene = FieldScene();
    if (!scene) return;
    const int kind = line.ParamAt(0);
    // A negative kind stands for the erase transition the system keeps for teleports; 0 and above
    // are passed on as they are.
    scene->EraseScreen(kind < 0 ? System().TeleportEraseTransition() : kind);
}

void ShowScreen(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    ScriptWindow::Close();
    TLcfFieldScene* scene = FieldScene();
    if (!scene) return;
    const int kind = line.ParamAt(0);
    scene->ShowScreen(kind < 0 ? System().TeleportShowTransition() : kind);
}

void TintScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // Tint and wait share one converted length, so a waiting script pauses for as many frames as
    // the tint is given.
    const int frames = TenthsToFrames(line.ParamAt(4));
    Screen().SetTint(line.ParamAt(0), line.ParamAt(1), line.ParamAt(2), line.ParamAt(3), frames);
    if (line.ParamAt(5) != 0) WaitFor(s, frames);
}

void FlashScreenCommand(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // Lines with fewer than seven parameters have no mode and flash once.
    const int mode = line.ParamCount() < 7 ? FlashOnce : line.ParamAt(6);
    const int frames = TenthsToFrames(line.ParamAt(4));
    TLcfgScreen& screen = Screen();
    switch (mode) {
    case FlashOnce:
        screen.SetFlash(line.ParamAt(0), line.ParamAt(1), line.ParamAt(2), line.ParamAt(3), frames,
                        FlashOnce);
        if (line.ParamAt(5) != 0) WaitFor(s, frames);
        break;
    case FlashRepeating:
        screen.SetFlash(line.ParamAt(0), line.ParamAt(1), line.ParamAt(2), line.ParamAt(3), frames,
                        FlashRepeating);
        // A repeating flash has no end to wait for, so the wait parameter is not read in this
        // mode.
        break;
    case FlashStopped:
        screen.StopFlash();
        break;
    default:
        break;
    }
}

// The frames of the continuous shake.
constexpr int ContinuousShakeFrames = 65535;

void ShakeScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    // Likewise a line without a fifth parameter is a single shake of limited length.
    const int mode = line.ParamCount() < 5 ? 0 : line.ParamAt(4);
    const int frames = TenthsToFrames(line.ParamAt(2));
    TLcfgScreen& screen = Screen();
    switch (mode) {
    case 0:
        screen.SetShake(line.ParamAt(0), line.ParamAt(1), frames, 0);
        if (line.ParamAt(3) != 0) WaitFor(s, frames);
        break;
    case 1:
        // The line's own length is replaced by the fixed long one, and the wait parameter is not
        // read; honouring it would hold the script for 65535 frames.
        screen.SetShake(line.ParamAt(0), line.ParamAt(1), ContinuousShakeFrames, 1);
        break;
    case 2:
        screen.StopShake();
        break;
    default:
        break;
    }
}

void ScrollMap(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgParty& player = PlayerCharacter();
    switch (line.ParamAt(0)) {
    case 0:
        // Modes 0 and 1 only switch whether the camera follows the player, and return before the
        // wait at the end.
        player.CameraFollows = 0;
        return;
    case 1:
        player.CameraFollows = 1;
        return;
    case 2:
        player.SetPan(line.ParamAt(1), line.ParamAt(2), line.ParamAt(3));
        break;
    case 3:
        player.ResetPan(line.ParamAt(3));
        break;
    default:
        return;
    }
    // The pan has been set by now, so its remaining frames are the time to wait. A negative count
    // becomes 0.
    if (line.ParamAt(4) != 0) s.State.WaitFrames = std::max(0, player.PanFramesLeft());
}

void Weather(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    Screen().SetWeather(line.ParamAt(0), line.ParamAt(1));
}

void ShowMapAnimation(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    int target = line.ParamAt(1);
    // The reference to the running event is replaced by the event id of the top frame before the
    // screen gets it.
    if (target == RefThisEvent) target = s.Top().EventId;
    TLcfgScreen& screen = Screen();
    screen.ShowMapAnimation(line.ParamAt(0), target, line.ParamAt(3) != 0);
    // The frame count is that of the animation just started, so it is read after the call. Two
    // frames are waited for each animation frame: 15 give 30.
    if (line.ParamAt(2) != 0) WaitFor(s, 2 * screen.AnimationGraphic.FrameCount());
}

// Parameter 1 decides for both coordinates: only 1 reads them from variables.
int Coordinate(const TLcfEventScriptLine& line, int index) {
    const int value = line.ParamAt(index);
    return line.ParamAt(1) == 1 ? System().GetVariable(value) : value;
}

void ShowPicture(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    TLcfgPictureItem& picture = Pictures().Item(line.ParamAt(0));
    const int top = line.ParamAt(6);
    // Lines with 15 parameters or fewer have no separate bottom value, so the top one serves for
    // both.
    const int bottom = line.ParamCount() > 15 ? line.ParamAt(14) : top;
    picture.ShowPicture(line.String, Coordinate(line, 2), Coordinate(line, 3), line.ParamAt(4) != 0,
                        line.ParamAt(5), top, bottom, line.ParamAt(7) != 0, line.ParamAt(8), line.ParamAt(9),
                        line.ParamAt(10), line.ParamAt(11), line.ParamAt(12), line.ParamAt(13));
}

void MovePicture(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
    TLcfgPictureItem& picture = Pictures().Item(line.ParamAt(0));
    const int top = line.ParamAt(6);
    // When a picture is moved, the bottom value comes at index 16, behind the time at 14 and the
    // wait flag at 15; shorter lines use the top value for both.
    const int bottom = line.ParamCount() > 16 ? line.ParamAt(16) : top;
    const int frames = TenthsToFrames(line.ParamAt(14));
    picture.MovePicture(Coordinate(line, 2), Coordinate(line, 3), line.ParamAt(5), top, bottom,
                        line.ParamAt(8), line.ParamAt(9), line.ParamAt(10), line.ParamAt(11),
                        line.ParamAt(12), line.ParamAt(13), frames);
    if (line.ParamAt(15) != 0) WaitFor(s, frames);
}

void ErasePicture(TLcfgBaseScripter&, const TLcfEventScriptLine& line) {
    Pictures().Item(line.ParamAt(0)).ErasePicture();
}

} // namespace

void AddScreenCommands(TCommandTable& table) {
    table.Set(Cmd::EraseScreen, EraseScreen);
    table.Set(Cmd::ShowScreen, ShowScreen);
    table.Set(Cmd::TintScreen, TintScreen);
    table.Set(Cmd::FlashScreen, FlashScreenCommand);
    table.Set(Cmd::ShakeScreen, ShakeScreen);
    table.Set(Cmd::ScrollMap, ScrollMap);
    table.Set(Cmd::Weather, Weather);
    table.Set(Cmd::ShowMapAnimation, ShowMapAnimation);
    table.Set(Cmd::ShowPicture, ShowPicture);
    table.Set(Cmd::MovePicture, MovePicture);
    table.Set(Cmd::ErasePicture, ErasePicture);
}

} // namespace tavrel
