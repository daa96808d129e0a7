/*
 * Keeps a window as layered sheets and turns them into one picture: text goes into ContentSheet,
 * DrawCell lays a blank cell, the cursor and that text onto FrameSheet, and Draw stretches
 * FrameSheet onto the board. Setup must run first, since it sizes the sheets and resets the list
 * state; Refresh then fills them through DrawItem. From then on Update advances the open or close
 * phase, moves the cursor and steps the scroll, and Draw shows the state it finds.
 */
#include "ui/LcfWindow.h"

#include "gfx/LcfSystemGraphic.h"
#include "platform/MultiInput.h"
#include "ui/GameWindows.h"
#include "ui/WindowEnvironment.h"

#include <algorithm>

namespace tavrel {

namespace {

// Index copy of a whole sheet whatever the source's transparency.
void CopyWhole(TVendelSheet& target, const TVendelSheet& source) {
    const std::size_t size = static_cast<std::size_t>(source.Width()) * source.Height();
    // Sheets of different or zero size are left alone, as one pixel count has to fit both buffers.
    if (target.Width() != source.Width() || target.Height() != source.Height() || size == 0) return;
    std::copy_n(source.Pixels(), size, target.Pixels());
}

void CopyRect(TVendelSheet& target, int x, int y, const TVendelRect& source, const TVendelSheet& sheet) {
    // ComposeScrolled asks for a second copy of zero height when TopRow falls in ring slot 1 with
    // no offset; it is dropped here.
    if (source.IsEmpty()) return;
    target.CopyFrom(x, y, source, sheet);
}

} // namespace

TLcfWindow::TLcfWindow() = default;

// Counts rows from TopRow, so the result is where the item appears: row 7 with TopRow 5, 16-pixel
// rows and TopMargin 8 gives top 40.
TVendelRect TLcfWindow::GetCursorRect(int index) const {
    const int column = index % Columns, row = index / Columns;
    const int left = column * ColumnWidth + LeftMargin - 4;
    const int top = (row - TopRow) * RowHeight + TopMargin;
    return {left, top, left + CursorWidth + 8, top + CursorHeight};
}

// Counts rows around the ring instead, independent of TopRow: with 4 visible rows, row 7 lies in
// slot 7 % 5 = 2. Any VisibleRows + 1 consecutive rows have slots of their own.
TVendelRect TLcfWindow::GetItemRect(int index) const {
    const int column = index % Columns, row = index / Columns;
    const int left = column * ColumnWidth + LeftMargin - 4;
    const int top = (row % (VisibleRows + 1)) * RowHeight + TopMargin;
    return {left, top, left + CursorWidth + 8, top + CursorHeight};
}

void TLcfWindow::DrawItem(int, int, int) {}

void TLcfWindow::Setup(int x, int y, int width, int height, bool animate) {
    // Columns divides the width below and the index in the item rectangles, so zero cannot be
    // allowed.
    if (Columns <= 0 || width < 0 || height < 0) GameWindowsAssertion(GameWindowsLine::BadLayout);
    IWindowEnvironment& environment = WindowEnvironment();
    TLcfSystemGraphic& graphic = environment.SystemGraphic();
    const int scene = environment.CurrentScene();

    X = x, Y = y, Width = width, Height = height;
    const bool small = scene == BattleSceneId && environment.BattleWindowSmall();
    RowHeight = small ? 15 : 16;
    TopMargin = small ? 3 : 8;
    CursorHeight = small ? 14 : 16;

    ColumnWidth = Width / Columns;
    // A height of 80 with 16-pixel rows gives (80 - 16) / 16 = 4 rows; a height under 16 gives
    // none.
    VisibleRows = std::max(0, (Height - 16) / RowHeight);
    LeftMargin = 8;
    CursorWidth = ColumnWidth - 16;
    ItemCount = VisibleRows;
    CursorIndex = TopRow = ScrollOffset = BlinkCounter = FrameCounter = 0;
    Active = InputEnabled = false;
    TextTop = 8;
    TextStep = 16;
    // Read once here, so a later change of the option shows only after the next Setup.
    BackgroundHidden = environment.MessageTransparency();

    FrameSheet.SetSize(Width, Height);
    BlankSheet.SetSize(Width, Height);
    BackSheet.SetSize(Width, Height);
    // The additional row is the ring's spare slot, where a row scrolling in is drawn while the old
    // ones are still visible.
    ContentSheet.SetSize(Width, Height + RowHeight);

    FrameSheet.SetPalette(graphic.SystemSheet().Palette());
    FrameSheet.UpdateColors();
    FrameSheet.SetTransparent(true);

    Translucent_ = environment.BattleWindowTransparent() && (scene == MapSceneId || scene == BattleSceneId);
    // The sheets keep their pixels when reused at the same size; a frame drawn alone must not
    // show through to what the window held before.
    FrameSheet.FillRect(FrameSheet.BoundsRect(), 0);
    if (Translucent_)
        graphic.DrawWindowFrame(FrameSheet, 0, 0, Width, Height);
    else
        graphic.DrawWindow(FrameSheet, 0, 0, Width, Height);
    // Taken before any text or cursor is drawn, so that DrawCell can erase with it.
    CopyWhole(BlankSheet, FrameSheet);

    ContentSheet.Clear();
    ContentSheet.SetTransparent(true);

    BackSheet.FillRect(BackSheet.BoundsRect(), 0);
    if (Translucent_) {
        BackSheet.SetPalette(graphic.SystemSheet().Palette());
        BackSheet.UpdateColors();
        BackSheet.SetOpacity(160);
        BackSheet.SetTransparent(false);
        graphic.DrawWindowBackground(BackSheet, 0, 0, Width, Height);
    } else {
        BackSheet.SetTransparent(true);
    }

    OpenPhase = animate ? 1 : 8;
    // A close that has not advanced yet is cancelled; one further along runs on, and Update then
    // sees a non-zero OpenPhase and does not hide the window.
    if (ClosePhase == 1) ClosePhase = 0;
}

void TLcfWindow::SetupAndRefresh(int x, int y, int width, int height, bool animate) {
    Setup(x, y, width, height, animate);
    Refresh();
}

// Erases first, then draws the cursor, then the text, so the text lies over the cursor. The cursor
// alternates between frames 0 and 1 every 10 counts with input enabled, and stays on frame 1
// without.
void TLcfWindow::DrawCell(int index, bool withCursor) {
    const TVendelRect rect = GetCursorRect(index);
    CopyRect(FrameSheet, rect.Left, rect.Top, rect, BlankSheet);
    if (Active && withCursor)
        WindowEnvironment().SystemGraphic().DrawCursor(FrameSheet, rect,
                                                       InputEnabled ? (BlinkCounter / 10) % 2 : 1);
    CopyRect(FrameSheet, rect.Left, rect.Top, GetItemRect(index), ContentSheet);
}

// Redraws the visible rows without the cursor, which comes back when a caller or Update draws its
// cell.
void TLcfWindow::Refresh() {
    CopyWhole(FrameSheet, BlankSheet);
    ContentSheet.FillRect(ContentSheet.BoundsRect(), 0);
    ContentSheet.SetTransparent(true);
    for (int k = 0; k < VisibleRows * Columns; ++k) {
        const int index = k + TopRow * Columns;
        if (index < ItemCount) {
            const TVendelRect rect = GetItemRect(index);
            DrawItem(rect.Left + 4, rect.Top, index);
        }
        DrawCell(index, false);
    }
}

void TLcfWindow::SetActive(bool active) {
    Active = active;
    if (!active) InputEnabled = false;
    BlinkCounter = 0;
    DrawCell(CursorIndex, true);
}

// Enabling input also activates the window, but disabling it leaves Active alone, so the cursor
// stays visible and steady.
void TLcfWindow::SetInputEnabled(bool enabled) {
    InputEnabled = enabled;
    if (enabled) Active = true;
    BlinkCounter = 0;
    DrawCell(CursorIndex, true);
}

void TLcfWindow::SetCursor(int index) {
    DrawCell(CursorIndex, false);
    // The outer max makes an empty list give 0, not -1.
    CursorIndex = std::max(0, std::min(index, ItemCount - 1));
    if (CursorIndex / Columns < TopRow)
        SetTopRow(CursorIndex / Columns);
    else if (CursorIndex / Columns >= TopRow + VisibleRows)
        SetTopRow(std::max(0, CursorIndex / Columns - VisibleRows + 1));
}

void TLcfWindow::SetTopRow(int row) {
    TopRow = row;
    Refresh();
}

void TLcfWindow::UpdateCursor() {
    const TButtonSet repeated = Input().Repeated();
    const bool down = repeated.Has(TButton::Down), up = repeated.Has(TButton::Up);
    if (Columns != 1) {
        // The second test lets Down reach a short last row: with 2 columns, 5 items and 2 visible
        // rows, index 3 moves to min(4, 5) = 4.
        if (down && (CursorIndex < ItemCount - Columns || Columns * (TopRow + VisibleRows) < ItemCount))
            CursorIndex = std::min(ItemCount - 1, CursorIndex + Columns);
        if (up && CursorIndex >= Columns) CursorIndex = std::max(0, CursorIndex - Columns);
        if (repeated.Has(TButton::Right)) CursorIndex = std::min(ItemCount - 1, CursorIndex + 1);
        if (repeated.Has(TButton::Left)) CursorIndex = std::max(0, CursorIndex - 1);
    } else if (CustomCursor) {
        UpdateCustomCursor();
        return;
    } else if (ItemCount <= 0) {
        // An empty list has nowhere to move to; the wrap below would divide by zero.
    } else if (ItemCount <= VisibleRows) {
        // A list that fits in view wraps round; a longer one stops at its ends.
        if (down) CursorIndex = (CursorIndex + 1) % ItemCount;
        if (up) CursorIndex = (CursorIndex + ItemCount - 1) % ItemCount;
    } else {
        if (down) CursorIndex = std::min(ItemCount - 1, CursorIndex + 1);
        if (up) CursorIndex = std::max(0, CursorIndex - 1);
    }
    // With several columns and no items, Right yields min(-1, 1) = -1, which must not reach the
    // scroll tests.
    if (CursorIndex < 0) CursorIndex = 0;
    if (CursorIndex < TopRow * Columns)
        ScrollUp();
    else if (CursorIndex >= (TopRow + VisibleRows) * Columns && ItemCount > 0)
        ScrollDown();
}

// Draws the row below the view into the spare slot before TopRow moves on. The offset of minus one
// row keeps the picture where it was, and Update brings it to 0.
void TLcfWindow::ScrollDown() {
    for (int column = 0; column < Columns; ++column) {
        const int index = column + (TopRow + VisibleRows) * Columns;
        const TVendelRect rect = GetItemRect(index);
        ContentSheet.FillRect(rect, 0);
        if (index < ItemCount) DrawItem(rect.Left + 4, rect.Top, index);
    }
    ++TopRow;
    ScrollOffset = -RowHeight;
}

// The row above the view shares the spare slot, since TopRow - 1 and TopRow + VisibleRows differ
// by exactly the ring's length.
void TLcfWindow::ScrollUp() {
    for (int column = 0; column < Columns; ++column) {
        const int index = column + (TopRow - 1) * Columns;
        const TVendelRect rect = GetItemRect(index);
        ContentSheet.FillRect(rect, 0);
        if (index < ItemCount) DrawItem(rect.Left + 4, rect.Top, index);
    }
    --TopRow;
    ScrollOffset = RowHeight;
}

// Rebuilds the view from up to two pieces of the ring. With 4 rows of 16 pixels, TopRow 4 and
// offset 0, slot 4 supplies the first 16 pixels and slots 0 to 2 the other 48.
void TLcfWindow::ComposeScrolled() {
    const int rows = VisibleRows, height = RowHeight, offset = ScrollOffset;
    const int slot = TopRow % (rows + 1);
    CopyWhole(FrameSheet, BlankSheet);
    const int firstHeight = std::min(height * (rows - slot + 1) - offset, height * rows);
    const int start = offset + slot * height;
    CopyRect(FrameSheet, 0, TopMargin, TVendelRect::FromSize(0, start + TopMargin, Width, firstHeight),
             ContentSheet);
    CopyRect(FrameSheet, 0, firstHeight + TopMargin,
             TVendelRect::FromSize(0, TopMargin, Width, start - height), ContentSheet);
}

void TLcfWindow::Update() {
    ++FrameCounter;
    if (ClosePhase >= 1 && ClosePhase <= 8)
        ++ClosePhase;
    else if (OpenPhase >= 1 && OpenPhase <= 7)
        ++OpenPhase;
    if (ClosePhase == 8) {
        // OpenPhase is non-zero if Setup ran during the close; the reopened window must keep its
        // sheets.
        if (OpenPhase == 0) Hide();
        ClosePhase = 0;
    }
    if (!IsReady() || !Active) return;

    if (ScrollOffset == 0) {
        if (InputEnabled) {
            const int old = CursorIndex;
            UpdateCursor();
            if (CursorIndex != old) {
                WindowEnvironment().PlayCursorSound();
                DrawCell(old, false);
                BlinkCounter = 0;
            }
        }
        // A move sets BlinkCounter to 0, so the cursor appears in its new cell in the same step.
        if (BlinkCounter % 10 == 0) DrawCell(CursorIndex, true);
        ++BlinkCounter;
    }
    // Tested anew, not as an else, so a scroll begun above takes its first step at once. A
    // 15-pixel row passes 11, 7, 3 and 0; input waits until then.
    if (ScrollOffset != 0) {
        ScrollOffset = ScrollOffset < 0 ? std::min(0, ScrollOffset + 4) : std::max(0, ScrollOffset - 4);
        if (ScrollOffset == 0) {
            // Draw composes only while the offset is non-zero, so the resting position has to be
            // composed here.
            ComposeScrolled();
            BlinkCounter = 0;
            DrawCell(CursorIndex, false);
        }
    }
}

// Shrinks the window equally from top and bottom. At height 80, OpenPhase 1 cuts 40 pixels from
// each side, phase 4 cuts 22 and phase 8 none; closing runs the other way.
TVendelRect TLcfWindow::AnimatedTarget() const {
    double fraction = 0.5;
    if (ClosePhase == 8)
        fraction = 0.5;
    else if (ClosePhase >= 1 && ClosePhase <= 7)
        fraction = ClosePhase / 7.0 * 0.5;
    else if (OpenPhase >= 1)
        fraction = (1 - (OpenPhase - 1) / 7.0) * 0.5;
    const int shrink = static_cast<int>(Height * fraction);
    return {X, Y + shrink, X + Width, Y + Height - shrink};
}

void TLcfWindow::Draw(TVendelBoard& board) {
    if (!IsSetUp()) return;
    if (ScrollOffset != 0) ComposeScrolled();
    const TVendelRect target = AnimatedTarget();
    if (BackgroundHidden == 0 && Translucent_) board.StretchSheet(target, BackSheet, BackSheet.BoundsRect());
    board.StretchSheet(target, FrameSheet, FrameSheet.BoundsRect());
    // The arrows show for 20 updates and vanish for 20, and go straight onto the board, leaving
    // FrameSheet untouched.
    if ((FrameCounter / 20) % 2 == 0) {
        TLcfSystemGraphic& graphic = WindowEnvironment().SystemGraphic();
        if (TopRow > 0) graphic.DrawUpArrow(board, X + Width / 2 - 8, Y);
        if ((TopRow + VisibleRows) * Columns < ItemCount)
            graphic.DrawDownArrow(board, X + Width / 2 - 8, Y + Height - 8);
    }
}

void TLcfWindow::Close() {
    if (!IsSetUp()) return;
    Refresh();
    SetActive(false);
    // Zero here is what lets Update call Hide once the closing phases have run.
    OpenPhase = 0;
    ClosePhase = 1;
}

void TLcfWindow::Hide() {
    SetActive(false);
    OpenPhase = 0;
    ClosePhase = 0;
    FrameSheet.Release();
    BlankSheet.Release();
    ContentSheet.Release();
    BackSheet.Release();
}

void TLcfWindow::TextCopied(int x, int y, bool immediate, int width) {
    // Copies text to the frame at the same coordinates, which holds only while ring slots and
    // window rows coincide, at TopRow 0. Otherwise the text waits for DrawCell or ComposeScrolled.
    if (immediate && TopRow == 0)
        CopyRect(FrameSheet, x, y + 2, TVendelRect::FromSize(x, y + 2, width + 1, 13), ContentSheet);
}

void TLcfWindow::DrawText(int x, int y, bool immediate, int color, std::string_view text) {
    WindowEnvironment().SystemGraphic().PaintText(ContentSheet, x, color, text, y);
    // Counts 6 pixels per byte, so 10 bytes copy a strip 61 pixels wide.
    TextCopied(x, y, immediate, 6 * static_cast<int>(text.size()));
}

void TLcfWindow::DrawOwnText(int x, int y, bool immediate, int color, std::string_view utf8) {
    WindowEnvironment().SystemGraphic().PaintOwnText(ContentSheet, x, color, utf8, y);
    // UTF-8 may use several bytes for one character, so the byte count cannot give the width.
    TextCopied(x, y, immediate, TLcfSystemGraphic::OwnTextWidth(utf8));
}

} // namespace tavrel
