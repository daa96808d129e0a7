/*
 * Draws the debug lists and edits a variable's new value. The left and right windows share the
 * position from DebugPosition: its mode picks switches or variables, and its page picks both the
 * block on the left and the ten entries on the right. The value window stands apart, keeping its
 * number in EntryValue and turning it into text to show it or change a digit. It does not write
 * the variable itself.
 */
#include "ui/LcfDebugWindows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/LD_Database.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

namespace {

constexpr int EntriesPerPage = 10;

template <typename... TArgs> std::string Format(const char* format, TArgs... args) {
    char text[160];
    // snprintf cuts the text at 159 characters and always ends it with a zero, so a long entry
    // name is shortened and cannot overrun the buffer.
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

TDebugPosition& DebugPosition() {
    static TDebugPosition position;
    return position;
}

void TLcfDebugLeftWindow::Refresh() {
    TLcfWindow::Refresh();
    TDebugPosition& position = DebugPosition();
    // A block is ten pages, or a hundred entries. Page 37 is in block 3, whose rows run from
    // 0301-0310 to 0391-0400.
    const int block = position.Page() / 10;
    for (int i = 0; i < EntriesPerPage; ++i) {
        const int a = block * 100 + 10 * i;
        const char* format = position.Mode == 0 ? "S\001[\001%.4d-%.4d\001]" : "V\001[\001%.4d-%.4d\001]";
        DrawText(8, 16 * i + 8, true, 0, Format(format, a + 1, a + 10));
    }
}

void TLcfDebugRightWindow::Refresh() {
    TLcfWindow::Refresh();
    TDebugPosition& position = DebugPosition();
    const TLcfgSystem& system = System();
    for (int i = 0; i < EntriesPerPage; ++i) {
        // Ids start at 1, so page 37 shows 371 to 380. Ids past the end of the table are skipped
        // below and leave their rows blank.
        const int id = position.Page() * EntriesPerPage + i + 1;
        const int y = 16 * i + 8;
        if (position.Mode == 0) {
            if (id > Database().Switches.Count()) continue;
            const TLcfSwitchItem* entry = Database().Switches.FindById(id);
            DrawText(8, y, true, 0, Format("%.4d:%s", id, entry != nullptr ? entry->SwitchName.c_str() : ""));
            DrawText(180, y, true, 0, system.GetSwitch(id) ? "[ ON ]" : "[\001OFF\001]");
        } else {
            if (id > Database().Variables.Count()) continue;
            const TLcfVariableItem* entry = Database().Variables.FindById(id);
            DrawText(8, y, true, 0,
                     Format("%.4d:%s", id, entry != nullptr ? entry->VariableName.c_str() : ""));
            DrawText(168, y, true, 0, Format("%8d", system.GetVariable(id)));
        }
    }
}

std::string TLcfDebugValueWindow::Text() const {
    const int value = std::clamp(EntryValue, -DebugValueLimit, DebugValueLimit);
    // The sign is written apart from the digits, so the text has eight characters for any value:
    // -42 gives "-0000042". Update and Draw rely on these fixed places.
    return Format("%c%.7d", value < 0 ? '-' : '+', std::abs(value));
}

void TLcfDebugValueWindow::Open(int value) {
    // A saved game may hold any 32-bit value; the entry shows and edits seven digits.
    EntryValue = std::clamp(value, -DebugValueLimit, DebugValueLimit);
    Columns = 8;
    Setup(120, 104, 110, 32, false);
    ItemCount = 8;
    CursorWidth = 6;
    ColumnWidth = 12;
    // The cursor starts on the last digit, the ones; cell 0 is the sign.
    CursorIndex = 7;
    SetInputEnabled(true);
    Refresh();
}

void TLcfDebugValueWindow::Update() {
    TLcfWindow::Update();
    if (!IsReady() || !InputEnabled) return;
    const TButtonSet repeated = Input().Repeated();
    const bool down = repeated.Has(TButton::Down), up = repeated.Has(TButton::Up);
    if (!down && !up) return;
    // On the sign either key negates the value. Zero stays zero and keeps its plus sign.
    if (CursorIndex == 0) {
        WindowEnvironment().PlayCursorSound();
        EntryValue = -EntryValue;
        return;
    }
    std::string text = Text();
    const auto at = static_cast<std::size_t>(std::clamp(CursorIndex, 1, 7));
    int digit = text[at] - '0';
    if (down) {
        // Adding 9 and taking the remainder steps down without a negative number: 0 becomes 9. A
        // digit wraps by itself and carries nothing into its neighbours.
        digit = (digit + 9) % 10;
        WindowEnvironment().PlayCursorSound();
    }
    if (up) {
        digit = (digit + 1) % 10;
        WindowEnvironment().PlayCursorSound();
    }
    text[at] = static_cast<char>('0' + digit);
    // The whole text is read back, sign included: "-0000042" with Up on the last digit gives -43.
    // When the last digit that is not zero goes to 0, the value is plain 0 and a minus sign turns
    // to plus.
    EntryValue = std::clamp(std::atoi(text.c_str()), -DebugValueLimit, DebugValueLimit);
}

void TLcfDebugValueWindow::Draw(TVendelBoard& board) {
    if (IsReady()) {
        // The frame afresh: the digits drawn last frame would show under changed ones.
        TLcfWindow::Refresh();
        DrawCell(CursorIndex, true);
        const std::string text = Text();
        for (int i = 0; i < 8; ++i)
            DrawText(LeftMargin + 12 * i, 8, true, 0, text.substr(static_cast<std::size_t>(i), 1));
    }
    TLcfWindow::Draw(board);
}

} // namespace tavrel
