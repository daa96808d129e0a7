// The base of every scene: drawing a frame, fades, the white flash and the screen transitions.
#pragma once

#include "gfx/VendelBoard.h"
#include "platform/GameServices.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavrel {

// Scene numbers, kept in the system state's active-scene byte.
class TLcfScene;

enum TSceneId : int {
    SceneMap = 0,
    SceneMenu = 1,
    SceneBattle = 2,
    SceneShop = 3,
    SceneName = 4,
    SceneSaveFile = 5,
    SceneTitle = 6,
    SceneGameOver = 7,
    SceneDebug = 8,
};
inline constexpr int SceneCount = 9;

// The scene object of a number (Services().SceneObject), for scenes that run another scene's fade (the
// title fading in the map after a new game); nullptr when no scene has the number.
TLcfScene* SceneObject(int id);

enum class TTransitionDirection { In, Out };

class TLcfScene {
public:
    TLcfScene();
    virtual ~TLcfScene();
    TLcfScene(const TLcfScene&) = delete;
    TLcfScene& operator=(const TLcfScene&) = delete;

    // Runs once, right after the scene object is made, when calls reach the scene's own overrides.
    virtual void Create() {}
    // The base clears both transition boards; subclasses call it first.
    virtual void Reset();
    // Draws the scene into the display board.
    virtual void Draw() = 0;
    // One frame of scene logic; the frame loop calls it for the active scene number.
    virtual void Update() {}

    TVendelBoard& FromBoard() { return FromBoard_; }
    TVendelBoard& ToBoard() { return ToBoard_; }

    // One frame: draw and present unless lagging (Lag >= MaxLag div 2), then wait.
    void DrawAndWait();
    // Brightness towards 100 (or 0) by step percentage points per frame.
    void FadeIn(double step);
    void FadeOut(double step);
    // The short white flash of a battle starting on the map.
    void FlashScreen();
    // A transition of the given kind towards the scene's picture, or towards black.
    void ShowScreen(int kind);
    void EraseScreen(int kind);
    // The engine behind the two: "in" arrives at ToBoard, "out" leaves FromBoard.
    void RunTransition(TTransitionDirection direction, int kind);

private:
    TVendelBoard FromBoard_;
    TVendelBoard ToBoard_;
};

// The board update of one step of transition kinds 1 to 18, for step i in 0..40. The block
// orders of kinds 1 to 3 come from MakeBlockOrder; the mosaic's phase from R(s).
struct TTransitionStep {
    TTransitionDirection Direction = TTransitionDirection::In;
    int Kind = 0;
    int Step = 0;
    const std::vector<int>* BlockOrder = nullptr;
    TScreenPoint ZoomFocus{160, 120};
    int MosaicPhase = 0;
};
void ApplyTransitionStep(TVendelBoard& board, const TVendelBoard& from, const TVendelBoard& to,
                         const TTransitionStep& step);
// The order in which kinds 1 to 3 copy their 4800 blocks, drawn with R(n).
std::vector<int> MakeBlockOrder(int kind, const std::function<int(int)>& random);
// One frame of the cross-fade: per 5-6-5 channel, (w * old + (257 - w) * new) div 256.
void CrossFadeStep(TVendelBoard& board, const TVendelBoard& from, const TVendelBoard& to, int step);

} // namespace tavrel
