// What windows need from the running game: the system graphic, the current scene, the
// battle window options and the cursor sound. The game installs its own; tests theirs.
#pragma once

#include <memory>

namespace tavrel {

class TLcfSystemGraphic;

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
};

// The installed environment; until one is installed, the running game's.
IWindowEnvironment& WindowEnvironment();
// Installs an environment the caller keeps alive; nullptr returns to the standalone one.
void SetWindowEnvironment(IWindowEnvironment* environment);

} // namespace tavrel
