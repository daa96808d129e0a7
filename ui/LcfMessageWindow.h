// The message window: up to four lines typed out with text codes, a face, the gold window, a
// list of choices and a number entry.
#pragma once

#include "ui/LcfGoldWindow.h"
#include "ui/LcfWindow.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class TLcfMessagePool;

// Where a decided choice goes. The interpreter hands in a function that finds its frame and
// depth again when the answer arrives: the frame list and its branch results grow while the
// window is open, so nothing may point into them.
using TChoiceResult = std::function<void(int answer)>;

class TLcfMessageWindow : public TLcfWindow {
public:
    static constexpr int MaxLines = 4;
    static constexpr int MaxNumberDigits = 9;

    TLcfMessageWindow();

    // Prepares a page: the place from the message options (on the map), the look, and every
    // page field back to its start.
    void OpenMessage();
    // A one-line page at the top of the screen, for battle.
    void OpenBattleMessage();
    // Expands the variable, name and small-space codes and appends the line; a fifth line is
    // dropped.
    void AddLine(std::string_view text);
    // Appends a choice (its line indented by two spaces); the first one fixes the list's top.
    void AddChoice(std::string_view text);
    // Starts a number entry once the lines are typed. The digit count comes from data and is
    // clamped to 1..9; 0 or less asks for no entry.
    void SetNumberEntry(int digits, int variableId);
    // Opens the gold window (only on the map).
    void ShowGoldWindow();
    int LineCount() const { return static_cast<int>(Lines.size()); }

    // Not set up, or at the first closing step: a new page may take the window.
    bool IsFree() const { return !IsSetUp() || ClosePhase == 1; }
    // Moves pooled lines in until four are present or a page break follows a line; closes the
    // window when no line came. Returns the lines taken.
    int TakePooledLines(TLcfMessagePool& pool);

    void Hide() override;
    void Close() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

    TLcfGoldWindow GoldWindow;
    std::vector<std::string> Lines; // the expanded lines of the page
    int LineIndex = 0;              // line being typed
    int CharPos = 0;                // byte position in that line
    int PenX = 0;                   // x of the next character from the text origin
    int TextColor = 0;              // 0..19
    int TextSpeed = 1;              // 1..20 (0 in battle, which types as 1)
    int WaitFrames = 0;
    bool WaitForKey = false;
    bool NoEndWait = false; // close at the end of the page without waiting for a key
    int Position = 2;       // 0 top, 1 middle, 2 bottom
    // Opened and not hidden since: the next page reuses the window without the opening
    // animation. The field clears it once closing has begun.
    bool IsOpen = false;
    int CancelValue = 0; // 0 cancel not allowed, else cancel answers CancelValue - 1
    TChoiceResult ChoiceResult;
    int NumberDigits = 0; // 0 no number entry
    int NumberValue = 0;
    int NumberVariable = 0;
    bool PriceCheck = false; // the first choice costs Price gold
    int Price = 0;

private:
    void ResetPage();
    // One step of typing: up to the next pause, code step or character, or the whole page in instant
    // mode.
    void TypeStep();
    // Once the page is typed: the key that closes it, the choices or the number entry.
    void AnswerInput();
    void StartNumberEntry();
    bool FaceShown() const;
    bool FaceOnLeft() const;
    int TextOrigin() const { return FaceOnLeft() ? 80 : 8; }
    // The digits of NumberValue, NumberDigits long.
    std::string NumberText() const;
    void DrawNumberEntry();
};

// The process-wide window, created at start and hidden at every reset.
TLcfMessageWindow& MessageWindow();

} // namespace tavrel
