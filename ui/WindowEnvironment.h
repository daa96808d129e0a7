// What windows need from the running game: the system graphic, the current scene, the
// battle window options and the cursor sound. The game installs its own; tests theirs.
#pragma once

#include <memory>
#include <string>

namespace tavrel {

class TLcfSystemGraphic;
class TVendelSheet;

// Scene numbers windows distinguish.
inline constexpr int MapSceneId = 0;
inline constexpr int MenuSceneId = 1;
inline constexpr int BattleSceneId = 2;

class IWindowEnvironment {
public:
    virtual ~IWindowEnvironment() = default;
    virtual TLcfSystemGraphic& SystemGraphic() = 0;
    // The active scene's number (0 map, 1 menu, 2 battle, ...).
    virtual int CurrentScene() { return MapSceneId; }
    // Battle settings of the database: the small (15-pixel row) battle windows, translucent
    // windows on the map and in battle, and the battle layout (0, 1 or 2).
    virtual bool BattleWindowSmall() { return false; }
    virtual bool BattleWindowTransparent() { return false; }
    virtual int BattleLayout() { return 0; }
    // The system state's message-window transparency option; non-zero hides window backs.
    virtual int MessageTransparency() { return 0; }
    virtual void PlayCursorSound() {}
    virtual void PlayDecisionSound() {}
    virtual void PlayCancelSound() {}
    virtual void PlayBuzzerSound() {}

    // ---- the message window's settings and effects
    // The message options: position 0 top, 1 middle, 2 bottom; keep the player visible.
    virtual int MessagePosition() { return 2; }
    virtual bool MessageKeepPlayerVisible() { return false; }
    // The player character's y on the screen, in pixels.
    virtual int PlayerScreenY() { return 0; }
    // The message face's 48 by 48 cell, or nullptr when no face is shown; and its side.
    virtual TVendelSheet* MessageFace() { return nullptr; }
    virtual bool MessageFaceRight() { return false; }
    // Test play with Shift held: a page prints at once.
    virtual bool PrintsAtOnce() { return false; }
    // The number entry's result.
    virtual void SetVariable(int /*id*/, int /*value*/) {}
};

// The installed environment (Services().Windows); until one is installed, the running game's.
IWindowEnvironment& WindowEnvironment();

} // namespace tavrel
