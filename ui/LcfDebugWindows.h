// The debug scene's windows: the blocks of switches or variables, the ten entries of one page, and the
// signed seven-digit entry of a variable's new value.
#pragma once

#include "ui/LcfWindow.h"

#include <string>

namespace tavrel {

// The value entry's range: a sign and seven digits.
inline constexpr int DebugValueLimit = 9999999;

// Where the debug scene stands; kept for the whole run, so a later visit comes back to the same place.
struct TDebugPosition {
    int Mode = 0; // 0 switches, 1 variables
    int SwitchPage = 0;
    int VariablePage = 0;
    int EntryCursor = 0;
    int& Page() { return Mode == 0 ? SwitchPage : VariablePage; }
};
TDebugPosition& DebugPosition();

class TLcfDebugLeftWindow : public TLcfWindow {
public:
    void Refresh() override;
};

class TLcfDebugRightWindow : public TLcfWindow {
public:
    void Refresh() override;
};

class TLcfDebugValueWindow : public TLcfWindow {
public:
    // Opens on the value, kept to the entry's range.
    void Open(int value);
    void Update() override;
    void Draw(TVendelBoard& board) override;
    // The sign and seven digits the window shows.
    std::string Text() const;

    int EntryValue = 0;
};

} // namespace tavrel
