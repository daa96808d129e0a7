/*
 * Runs one message page from opening to answer. An opener sets the window up and resets the page
 * fields, then the caller adds lines, choices or a number entry, so those calls must follow the
 * opener. Update then passes through a fixed chain: the opening, the frame waits, the key wait,
 * the typing, and last the answer. The typing position is kept in fields between updates, which
 * lets a page pause in the middle of a line. InputEnabled turns on when choices or a number entry
 * begin, and both the answer handling and the drawing branch on it.
 */
#include "ui/LcfMessageWindow.h"

#include "gfx/LcfSystemGraphic.h"
#include "party/LcfMessagePool.h"
#include "platform/MultiInput.h"
#include "platform/text/GlyphRenderer.h"
#include "ui/GameWindows.h"
#include "ui/MessageText.h"
#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace tavrel {

namespace {

constexpr int WindowWidth = 320;
constexpr int PageHeight = 80;
constexpr int BattlePageHeight = 32;
// The pen stops drawing past these (the face takes the rest of the line).
constexpr int PenLimitWithFace = 226;
constexpr int PenLimit = 298;

bool DecisionOrCancelPressed() {
    const TButtonSet pressed = Input().Pressed();
    return pressed.Has(TButton::Decision) || pressed.Has(TButton::Cancel);
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which the
// bytes of double-byte characters can have where char is signed.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

TLcfMessageWindow::TLcfMessageWindow() = default;

// Needs the window set up first, because CursorWidth is taken from Width. Price keeps its old
// value, which has no effect while PriceCheck is off.
void TLcfMessageWindow::ResetPage() {
    Lines.clear();
    Columns = 1;
    ItemCount = 0;
    LeftMargin = 14;
    CursorWidth = Width - 28;
    LineIndex = CharPos = PenX = 0;
    TextColor = 0;
    WaitFrames = 0;
    WaitForKey = NoEndWait = false;
    CancelValue = 0;
    ChoiceResult = nullptr;
    NumberValue = NumberDigits = NumberVariable = 0;
    PriceCheck = false;
}

void TLcfMessageWindow::OpenMessage() {
    IWindowEnvironment& environment = WindowEnvironment();
    if (environment.CurrentScene() != MapSceneId) {
        Position = 0;
        Setup(0, 0, WindowWidth, PageHeight, false);
    } else {
        Position = std::clamp(environment.MessagePosition(), 0, 2);
        // A middle window goes to the half the player is not in: top from y 120 on, else bottom. A
        // top or bottom window moves when the player is at 112 or less (bottom) or beyond 151
        // (top); between those the chosen place stays. With bottom chosen, a player at 200 sends
        // the window to the top and one at 130 leaves it.
        if (environment.MessageKeepPlayerVisible()) {
            const int playerY = environment.PlayerScreenY();
            if (Position == 1)
                Position = playerY >= 120 ? 0 : 2;
            else if (playerY <= 112)
                Position = 2;
            else if (playerY > 151)
                Position = 0;
        }
        Setup(0, 80 * Position, WindowWidth, PageHeight, !IsOpen);
        // Set after Setup has read it, so the first page is animated and the next one is not.
        IsOpen = true;
        // The transparent message option: only the text shows.
        if (environment.MessageTransparency() == 1) {
            FrameSheet.FillRect(FrameSheet.BoundsRect(), 0);
            BlankSheet.FillRect(BlankSheet.BoundsRect(), 0);
        }
    }
    ResetPage();
    TextSpeed = 1;
}

void TLcfMessageWindow::OpenBattleMessage() {
    Setup(0, 0, WindowWidth, BattlePageHeight, false);
    Position = 0;
    ResetPage();
    TextSpeed = 0;
}

void TLcfMessageWindow::AddLine(std::string_view text) {
    if (LineCount() >= MaxLines) return;
    // The gold window opens with the page when its first line starts with this code. The typing
    // meets the code again later, and ShowGoldWindow then returns because the window is already
    // up.
    if (Lines.empty() && text.substr(0, 2) == "\\$") ShowGoldWindow();
    Lines.push_back(ExpandMessageLine(text, WindowContent()));
}

void TLcfMessageWindow::AddChoice(std::string_view text) {
    // AddLine makes the same test, but without this one a dropped choice would still raise
    // ItemCount and give the cursor a row with no text.
    if (LineCount() >= MaxLines) return;
    // Taken before the line is added: after two message lines the list starts at 40, where
    // TypeStep draws the third line.
    if (ItemCount == 0) TopMargin = 16 * LineCount() + 8;
    std::string line = "  ";
    line += text;
    AddLine(line);
    ++ItemCount;
}

// Must come after the page is opened, since ResetPage clears the digit count.
void TLcfMessageWindow::SetNumberEntry(int digits, int variableId) {
    NumberDigits = digits <= 0 ? 0 : std::min(digits, MaxNumberDigits);
    NumberVariable = variableId;
}

void TLcfMessageWindow::ShowGoldWindow() {
    if (WindowEnvironment().CurrentScene() != MapSceneId) return;
    if (GoldWindow.IsSetUp() && GoldWindow.ClosePhase == 0) return;
    bool animate = true;
    // A gold window caught at the first closing step is hidden and put back without the opening
    // animation.
    if (GoldWindow.IsSetUp() && GoldWindow.ClosePhase == 1) {
        GoldWindow.Hide();
        animate = false;
    }
    // Goes to the bottom of the screen when the message is at the top, else to the top, so the two
    // do not overlap.
    GoldWindow.SetupAndRefresh(232, Position == 0 ? 208 : 0, 88, 32, animate);
}

int TLcfMessageWindow::TakePooledLines(TLcfMessagePool& pool) {
    int taken = 0;
    while (pool.Count() > 0 && LineCount() < MaxLines) {
        std::string line = pool.Pop();
        // An empty line is a page break. Leading ones are skipped; one after a line ends the page
        // and is used up. From "", "A", "B", "", "C" the page gets A and B, 2 is returned and C
        // stays in the pool.
        if (line.empty()) {
            if (LineCount() > 0) break;
            continue;
        }
        AddLine(line);
        ++taken;
    }
    if (LineCount() == 0) Close();
    return taken;
}

void TLcfMessageWindow::Hide() {
    Lines.clear();
    GoldWindow.Hide();
    IsOpen = false;
    TLcfWindow::Hide();
}

void TLcfMessageWindow::Close() {
    GoldWindow.Close();
    TLcfWindow::Close();
    // In battle the window goes at once instead of playing its closing steps.
    if (WindowEnvironment().CurrentScene() == BattleSceneId) Hide();
}

bool TLcfMessageWindow::FaceShown() const {
    return WindowEnvironment().MessageFace() != nullptr;
}

bool TLcfMessageWindow::FaceOnLeft() const {
    return FaceShown() && !WindowEnvironment().MessageFaceRight();
}

void TLcfMessageWindow::Update() {
    TLcfWindow::Update();
    GoldWindow.Update();
    // Typing and answers wait until the window is fully open, the phase at which Draw also starts
    // to show the face.
    if (!IsSetUp() || OpenPhase != 8) return;
    if (WaitFrames > 0) {
        --WaitFrames;
        return;
    }
    // The press that ends the wait lets typing go on in the same update.
    if (WaitForKey) {
        if (!DecisionOrCancelPressed()) return;
        WaitForKey = false;
    }
    if (LineIndex < LineCount()) {
        TypeStep();
        return;
    }
    AnswerInput();
}

// Each pass handles the text codes at the pen first, then one printed unit, then the end of the
// line. Outside instant mode it returns after a single code or unit and leaves the delay in
// WaitFrames for Update to count down.
void TLcfMessageWindow::TypeStep() {
    const TCodePage& codePage = GlyphRenderer().CodePage();
    IWindowEnvironment& environment = WindowEnvironment();
    bool instant = environment.PrintsAtOnce();
    while (LineIndex < LineCount()) {
        const std::string& line = Lines[static_cast<std::size_t>(LineIndex)];
        // Read again at the start of each line, so a switch to instant mode by a code ends with
        // its line.
        if (CharPos == 0) instant = environment.PrintsAtOnce();
        const auto size = static_cast<int>(line.size());

        // A backslash that is the last byte of the line has no code after it and is printed as a
        // character.
        while (CharPos + 1 < size && line[static_cast<std::size_t>(CharPos)] == '\\') {
            const char code = Lower(line[static_cast<std::size_t>(CharPos) + 1]);
            if (code == 'c' || code == 's') {
                std::size_t at = static_cast<std::size_t>(CharPos) + 2;
                const int value = ReadNumberArgument(line, at);
                // Colour and speed codes take no time: the loop goes on with the next byte behind
                // the argument.
                CharPos = static_cast<int>(at);
                if (code == 'c') {
                    // A colour outside the range leaves the current one, while a speed is pulled
                    // into its range: 0 becomes 1 and 50 becomes 20.
                    if (value >= 0 && value < TLcfSystemGraphic::TextColorCount) TextColor = value;
                } else {
                    TextSpeed = value < 1 ? 1 : std::min(value, 20);
                }
                continue;
            }
            if (code == '\\') {
                ++CharPos; // the second one prints
                break;
            }
            switch (code) {
            case '!':
                WaitForKey = true;
                break;
            case '^':
                NoEndWait = true;
                break;
            case '$':
                ShowGoldWindow();
                break;
            case '.':
                if (!instant) WaitFrames = 15;
                break;
            case '|':
                if (!instant) WaitFrames = 60;
                break;
            case '>':
                instant = true;
                break;
            case '<':
                instant = false;
                break;
            default:
                break; // an unknown code only takes its time
            }
            // Starts the blink of the down arrow in its visible half.
            if (WaitForKey) FrameCounter = 0;
            CharPos += 2;
            if (!instant) {
                // The longer delay wins: at speed 20 the 15 frames of a short pause become 19,
                // while at speed 1 the pause keeps its 15.
                WaitFrames = std::max(WaitFrames, TextSpeed - 1);
                return;
            }
            // The key wait holds even in instant mode: the rest of the line waits for it.
            if (WaitForKey) return;
        }

        // Stays 0 when the line is empty or ended in a code; nothing is drawn then, but the line
        // is still finished below.
        int length = 0;
        if (CharPos < size) {
            const auto pos = static_cast<std::size_t>(CharPos);
            length = static_cast<int>(codePage.CharLength(line, pos));
            if (length == 1 && pos + 1 < line.size()) {
                const char first = line[pos], second = line[pos + 1];
                const bool secondSingle = codePage.CharLength(line, pos + 1) == 1;
                // A pair must not swallow the backslash of a following code or a dollar sign that
                // begins its own pair. At speed 1 "ab" goes in one step, but the "a" of "a\." goes
                // alone.
                const bool pairable = secondSingle && second != '\\' && (second != '$' || first == '$');
                // At speed 1 two half-width characters go per step; a dollar sign always takes
                // the byte after it (an EXFONT glyph or an escaped dollar).
                if (pairable && (TextSpeed <= 1 || first == '$')) length = 2;
            }
            const std::string_view unit =
                std::string_view(line).substr(pos, static_cast<std::size_t>(length));
            // The limit is where a unit may start. With the face on the left the origin is 80, so
            // 80 + 226 = 306, the same edge as 8 + 298 without a face; with the face on the right
            // it is 8 + 226 = 234, short of the face at 256.
            const int limit = FaceShown() ? PenLimitWithFace : PenLimit;
            if (PenX <= limit) DrawText(TextOrigin() + PenX, 16 * LineIndex + 8, true, TextColor, unit);
            // Moves on even when the unit was past the limit and not drawn, so an overlong line
            // still comes to its end.
            CharPos += length;
            // Six pixels a byte, so a double-byte character takes 12. "$$" shows one dollar sign
            // and is put back to 6, and each narrow space is put back to 3.
            PenX += 6 * length;
            if (unit == "$$") PenX -= 6;
            PenX -= 3 * static_cast<int>(std::count(unit.begin(), unit.end(), '\x01'));
        }
        if (CharPos >= size) {
            CharPos = PenX = 0;
            ++LineIndex;
        }
        if (LineIndex < LineCount()) {
            if (instant) continue;
            // The delay grows with the width: at speed 4 a single-byte character waits 2 frames
            // and a double-byte one 4. Two characters typed together at speed 1 add none.
            if (TextSpeed > 1) WaitFrames = std::max(WaitFrames, length * TextSpeed / 2);
            return;
        }
        // The page is typed.
        FrameCounter = 0;
        // Input is enabled only now, so no choice can be made while the page is still being typed.
        // Beside a face the cursor is 220 wide and starts 6 pixels left of the text origin's
        // indent, at 86 or 14.
        if (ItemCount > 0) {
            if (FaceShown()) {
                CursorWidth = Width - 100;
                LeftMargin = WindowEnvironment().MessageFaceRight() ? 14 : 86;
            }
            SetInputEnabled(true);
        }
        // Holds the answer back for one update, so AnswerInput first runs two updates after the
        // last unit was typed.
        WaitFrames = 1;
        return;
    }
}

// Turns the entry into a list of one row with a column per digit, so CursorIndex names the digit
// to change. The 12-pixel columns must match the spacing in DrawNumberEntry.
void TLcfMessageWindow::StartNumberEntry() {
    NumberDigits = std::clamp(NumberDigits, 1, MaxNumberDigits);
    Columns = ItemCount = NumberDigits;
    LeftMargin = FaceOnLeft() ? 92 : 20;
    TopMargin = 16 * LineCount() + 8;
    CursorWidth = 6;
    ColumnWidth = 12;
    SetInputEnabled(true);
}

std::string TLcfMessageWindow::NumberText() const {
    const int digits = std::clamp(NumberDigits, 1, MaxNumberDigits);
    char text[24];
    // The precision pads with zeros: 7 with three digits gives "007", so the cursor column is also
    // the index in the text.
    std::snprintf(text, sizeof text, "%.*d", digits, NumberValue);
    return text;
}

void TLcfMessageWindow::AnswerInput() {
    IWindowEnvironment& environment = WindowEnvironment();
    // TypeStep has already enabled input for choices. Input still off therefore means either a
    // number entry yet to start or a plain page waiting to be closed.
    if (!InputEnabled && NumberDigits > 0) {
        StartNumberEntry();
        return;
    }
    if (!InputEnabled) {
        if (NoEndWait || DecisionOrCancelPressed()) Close();
        return;
    }
    const TButtonSet pressed = Input().Pressed();
    if (NumberDigits == 0) {
        if (pressed.Has(TButton::Decision)) {
            // Too little gold plays the buzzer and leaves the list open; an amount equal to the
            // price is enough.
            if (PriceCheck && CursorIndex == 0 && WindowContent().Gold() < Price) {
                environment.PlayBuzzerSound();
                return;
            }
            environment.PlayDecisionSound();
            if (!ChoiceResult) GameWindowsAssertion(GameWindowsLine::ChoiceResult);
            ChoiceResult(CursorIndex);
            Close();
        } else if (pressed.Has(TButton::Cancel) && CancelValue != 0) {
            environment.PlayCancelSound();
            if (!ChoiceResult) GameWindowsAssertion(GameWindowsLine::ChoiceResult);
            ChoiceResult(CancelValue - 1);
            Close();
        }
        return;
    }
    const TButtonSet repeated = Input().Repeated();
    const bool down = repeated.Has(TButton::Down), up = repeated.Has(TButton::Up);
    if ((down || up) && CursorIndex >= 0 && CursorIndex < NumberDigits) {
        std::string text = NumberText();
        char& digit = text[static_cast<std::size_t>(CursorIndex)];
        const int value = digit - '0';
        // Adding 9 modulo 10 steps down without going negative, so 0 turns to 9. There is no
        // carry: in 199 with the cursor on the middle digit, up gives 109.
        digit = static_cast<char>('0' + (down ? (value + 9) % 10 : (value + 1) % 10));
        environment.PlayCursorSound();
        NumberValue = std::atoi(text.c_str());
    }
    // The variable is written on decision alone; until then changes stay in NumberValue, and
    // cancel does nothing here.
    if (pressed.Has(TButton::Decision)) {
        environment.PlayDecisionSound();
        environment.SetVariable(NumberVariable, NumberValue);
        Close();
    }
}

void TLcfMessageWindow::DrawNumberEntry() {
    const std::string text = NumberText();
    const int y = 16 * LineCount() + 8;
    // The row is cleared on every draw, or changed digits would pile up on the old ones.
    ContentSheet.FillRect(TVendelRect::FromSize(0, y, Width, RowHeight), 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        DrawText(LeftMargin + 12 * static_cast<int>(i), y, false, 0, text.substr(i, 1));
    for (int i = 0; i < ItemCount; ++i)
        DrawCell(i, i == CursorIndex);
}

void TLcfMessageWindow::Draw(TVendelBoard& board) {
    if (!IsSetUp()) return;
    const bool numberEntry = NumberDigits > 0 && InputEnabled;
    // Comes before the window is drawn, so the board gets this frame's digits and cursor.
    if (numberEntry) DrawNumberEntry();
    TLcfWindow::Draw(board);
    IWindowEnvironment& environment = WindowEnvironment();
    if (OpenPhase == 8) {
        if (TVendelSheet* face = environment.MessageFace()) {
            const int x = environment.MessageFaceRight() ? X + 256 : X + 16;
            board.DrawSheet(x, Y + 16, face->BoundsRect(), *face);
        }
    }
    // The arrow shows for 20 frames and is off for 20, and not while typing is under way, unless
    // the typing is waiting for a key.
    if (!InputEnabled && NumberDigits == 0 && ClosePhase == 0 && (FrameCounter / 20) % 2 == 0) {
        if (!WaitForKey && LineIndex < LineCount()) {
            GoldWindow.Draw(board);
            return;
        }
        if (!NoEndWait) environment.SystemGraphic().DrawDownArrow(board, X + Width / 2 - 8, Y + Height - 8);
    }
    GoldWindow.Draw(board);
}

TLcfMessageWindow& MessageWindow() {
    static TLcfMessageWindow window;
    return window;
}

} // namespace tavrel
