// The window base: images, frame, open and close animation, a selection cursor over a grid
// of items, cursor movement with smooth one-row scrolling, and the draw onto the frame.
#pragma once

#include "gfx/VendelBoard.h"
#include "gfx/VendelRect.h"
#include "gfx/VendelSheet.h"

#include <string_view>

namespace tavrel {

class TLcfWindow {
public:
    TLcfWindow();
    virtual ~TLcfWindow() = default;
    TLcfWindow(const TLcfWindow&) = delete;
    TLcfWindow& operator=(const TLcfWindow&) = delete;

    // Cursor rectangle of an item in window coordinates.
    virtual TVendelRect GetCursorRect(int index) const;
    // Rectangle of an item in ContentSheet (its ring row).
    virtual TVendelRect GetItemRect(int index) const;
    // Draws item index into ContentSheet at (x, y); nothing in the base.
    virtual void DrawItem(int x, int y, int index);
    virtual void ScrollDown();
    virtual void ScrollUp();
    virtual void UpdateCursor();
    virtual void ComposeScrolled();
    virtual void UpdateCustomCursor() {}
    virtual void Refresh();
    // Closes at once and frees the sheets' pixels.
    virtual void Hide();
    // Starts the closing animation.
    virtual void Close();
    // One logic step.
    virtual void Update();
    // Draws the window onto the board (the display's frame).
    virtual void Draw(TVendelBoard& board);
    // Game text (bytes of the game's code page) into ContentSheet.
    virtual void DrawText(int x, int y, bool immediate, int color, std::string_view text);
    // The program's own text (UTF-8), laid out the same way.
    void DrawOwnText(int x, int y, bool immediate, int color, std::string_view utf8);

    // Must come before the window is shown and whenever its place, size or mode changes; it
    // clears the list state, so set Columns before and ItemCount after it.
    void Setup(int x, int y, int width, int height, bool animate);
    void SetupAndRefresh(int x, int y, int width, int height, bool animate);
    bool IsSetUp() const { return FrameSheet.Width() > 0; }
    bool IsReady() const { return IsSetUp() && ClosePhase == 0 && OpenPhase == 8; }
    void DrawCell(int index, bool withCursor);
    void SetCursor(int index);
    void SetTopRow(int row);
    void SetActive(bool active);
    void SetInputEnabled(bool enabled);

    int Columns = 1;
    TVendelSheet FrameSheet;   // the composed window as it goes to the screen
    TVendelSheet BlankSheet;   // the empty window, to erase cells with
    TVendelSheet ContentSheet; // text layer; rows kept in a ring of VisibleRows + 1
    int X = 0, Y = 0;
    int Width = 0, Height = 0;
    int ColumnWidth = 0;
    int RowHeight = 16;
    int VisibleRows = 0;
    int LeftMargin = 8;
    int TopMargin = 8;
    int CursorWidth = 0;
    int CursorHeight = 16;
    int ItemCount = 0;
    int CursorIndex = 0;
    int TopRow = 0;
    int ScrollOffset = 0; // negative while scrolling down, positive while scrolling up
    bool Active = false;
    bool InputEnabled = false;
    int BlinkCounter = 0;
    int OpenPhase = 0;  // 0 closed, 1..7 opening, 8 open
    int ClosePhase = 0; // 0 not closing, 1..7 closing
    int FrameCounter = 0;
    TVendelSheet BackSheet; // the translucent background in translucent mode, else nothing
    int TextTop = 8, TextStep = 16;
    int BackgroundHidden = 0;
    bool CustomCursor = false;

protected:
    // The rectangle the window occupies on the frame in the current animation phase.
    TVendelRect AnimatedTarget() const;

private:
    void TextCopied(int x, int y, bool immediate, int width);
    bool Translucent_ = false;
};

} // namespace tavrel
