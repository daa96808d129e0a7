// The debug scene of test play: switches turned on and off and variables given new values, ten a page.
#pragma once

#include "gfx/LcfScene.h"
#include "ui/LcfDebugWindows.h"

namespace tavrel {

class TLcfDebugScene : public TLcfScene {
public:
    void Reset() override;
    void Update() override;
    void Draw() override;

    // The last block of the mode's entries (100 each); 0 entries still have block 0, which is empty.
    static int LastBlock(int count);

    bool Opened = false;
    TLcfDebugLeftWindow LeftWindow;
    TLcfDebugRightWindow RightWindow;
    TLcfDebugValueWindow ValueWindow;

private:
    void Open();
    void Leave();
    void UpdateLeft();
    void UpdateRight();
    void UpdateValue();
    int EntryId();
};

} // namespace tavrel
