// The title scene: the start logo once per run, the title picture and music, and the window of
// new game, continue and shut down.
#pragma once

#include "gfx/LcfScene.h"
#include "gfx/VendelSheet.h"
#include "ui/LcfWindow.h"

namespace tavrel {

// Vocabulary entries of the three commands.
inline constexpr int TermNewGame = 114;
inline constexpr int TermContinue = 115;
inline constexpr int TermShutDown = 117;

class TLcfTitleScene : public TLcfScene {
public:
    void Reset() override;
    void Draw() override;
    void Update() override;

    TVendelSheet TitleSheet;
    TLcfWindow CommandWindow;
    bool IsSetUp = false;
    bool FirstVisit = true;
    bool ContinueEnabled = false;

    // Width of the command window for the three terms' byte lengths.
    static int CommandWindowWidth();

private:
    void Prepare();
    void ShowLogo();
    void Leave();
    void StartNewGame();
    bool SheetLoaded_ = false;
};

} // namespace tavrel
