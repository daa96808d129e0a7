/*
 * Draws the interface from the loaded system pictures: windows, cursors, icons, the timer, gauges,
 * digits and text. Loading resolves names to paths, refills the sheets and ends with
 * PicturesChanged, which puts back the transparency and opacity the later drawing counts on. The
 * sheets are shared by all drawing methods, so a method that changes the system sheet's state for
 * one picture puts it back afterwards. Windows and text write palette indexes into a sheet, while
 * icons, gauges and digits go to a board. Text in the code page is measured and painted by one
 * common walk, so both agree on widths.
 */
#include "gfx/LcfSystemGraphic.h"

#include "gfx/ExFont.h"
#include "gfx/PictureFinder.h"

#include <algorithm>
#include <cstdio>

namespace tavrel {

namespace {

constexpr int Cell = 8;

// Full-width punctuation that may end exactly at the last usable column of a line.
bool IsClosingPunctuation(std::optional<char32_t> c) {
    // These are the ideographic comma and full stop and their full-width comma and full stop
    // counterparts. An empty value counts as no punctuation.
    return c && (*c == U'\u3001' || *c == U'\u3002' || *c == U'\uFF0C' || *c == U'\uFF0E');
}

// Restores a sheet's transparency when a drawing is done with it.
class TTransparentFor {
public:
    // The old setting is saved rather than assumed, so nested uses unwind correctly. The guard
    // holds a reference, and the sheet must outlive it.
    explicit TTransparentFor(TVendelSheet& sheet) : Sheet_(sheet), Saved_(sheet.Transparent()) {
        Sheet_.SetTransparent(true);
    }
    ~TTransparentFor() { Sheet_.SetTransparent(Saved_); }
    TTransparentFor(const TTransparentFor&) = delete;
    TTransparentFor& operator=(const TTransparentFor&) = delete;

private:
    TVendelSheet& Sheet_;
    bool Saved_;
};

} // namespace

TLcfSystemGraphic::TLcfSystemGraphic() {
    SystemSheet_.SetSize(SystemWidth, SystemHeight);
    System2Sheet_.SetSize(System2Width, System2Height);
    GaugeOverlaySheet_.SetSize(System2Width, 16);
    FrameOverlaySheet_.SetSize(320, 240);
    // The overlay settings are applied here too, so they hold before the first picture is loaded.
    PicturesChanged();

    ExFontSheet_.SetSize(ExFontWidth, ExFontHeight);
    const auto pixels = ExFontPixels();
    std::copy(pixels.begin(), pixels.end(), ExFontSheet_.Pixels());
    ExFontSheet_.SetPaletteEntry(1, 255, 255, 255);
    ExFontSheet_.UpdateColors();
    // The font sheet holds 52 glyphs, 13 to a row: slot 27 is column 1 of row 2. Each is turned
    // once into a mask of set and unset pixels, so PaintGlyph can treat it like a glyph from the
    // renderer.
    for (int k = 0; k < 52; ++k) {
        TGlyphMask& glyph = ExFontGlyphs_[k];
        // Matches the two 6-pixel cells that WalkText moves on for a "$" pair.
        glyph.Advance = 12;
        const int left = (k % 13) * ExFontGlyphSize, top = (k / 13) * ExFontGlyphSize;
        for (int i = 0; i < ExFontGlyphSize; ++i)
            for (int j = 0; j < ExFontGlyphSize; ++j)
                glyph.Pixels[i * TGlyphMask::Size + j] = ExFontSheet_.Pixel(left + j, top + i) != 0;
    }
}

// The system sheet is left out because its transparency is switched on for each drawing. Opacity
// 96, against 255 for full, belongs to the gauge overlay's own sheet, so the ordinary gauges keep
// their strength.
void TLcfSystemGraphic::PicturesChanged() {
    System2Sheet_.SetTransparent(true);
    GaugeOverlaySheet_.SetTransparent(true);
    GaugeOverlaySheet_.SetOpacity(96);
    FrameOverlaySheet_.SetTransparent(true);
}

void TLcfSystemGraphic::LoadSystemGraphic(const std::string& systemName, const std::string& system2Name,
                                          const std::optional<std::string>& frameName) {
    // A name found in neither the game folder nor the runtime package fails as a missing file;
    // it is never opened as it stands, which would let data name any file on the machine.
    const auto find = [](const std::string& name, std::string_view folder) {
        return FindPicture(GamePictureFinder(), name, folder);
    };
    // Only an absent name means no frame; an empty string is still looked up. The path then stays
    // empty and the loader below releases the old frame.
    std::optional<std::string> framePath;
    if (frameName) framePath = find(*frameName, "Frame");
    LoadSystemGraphicFiles(find(systemName, "System"), find(system2Name, "System2"), framePath);
}

void TLcfSystemGraphic::LoadSystemGraphicFiles(const std::string& systemPath, const std::string& system2Path,
                                               const std::optional<std::string>& framePath) {
    SystemSheet_.SetSize(SystemWidth, SystemHeight);
    SystemSheet_.LoadFile(systemPath, true);
    System2Sheet_.SetSize(System2Width, System2Height);
    System2Sheet_.LoadFile(system2Path, true);
    GaugeOverlaySheet_.SetSize(System2Width, 16);
    // The overlay comes from the same file as the System2 sheet, from the strip starting at row
    // 64, the row DrawGauge uses for type 2. A sheet of its own lets it have a different opacity.
    GaugeOverlaySheet_.LoadFromFile(system2Path, 0, 64, true);
    FrameOverlaySheet_.SetSize(320, 240);
    if (framePath)
        FrameOverlaySheet_.LoadFile(*framePath, true);
    else
        FrameOverlaySheet_.Release();
    // Must come after the loads, so that the settings apply to the pictures just read.
    PicturesChanged();
}

// The choice is passed to the renderer that both text painters fetch through GlyphRenderer(), so
// it changes the glyphs of all later text, not just of this object's next call.
void TLcfSystemGraphic::SetFont(bool mincho) {
    MinchoFont_ = mincho;
    GlyphRenderer().SetMincho(mincho);
}

// Takes the palette entry of the pixel at (0, 32) and packs it with red highest: red 255, green
// 128, blue 0 gives 0xFF8000.
std::uint32_t TLcfSystemGraphic::BackgroundColor() const {
    const auto& entry = SystemSheet_.Palette()[SystemSheet_.Pixel(0, 32)];
    return static_cast<std::uint32_t>(entry.Red) << 16 | static_cast<std::uint32_t>(entry.Green) << 8 |
           entry.Blue;
}

// The background goes first because the frame is copied with transparency and lets it show
// through.
void TLcfSystemGraphic::DrawWindow(TVendelSheet& sheet, int x, int y, int width, int height) {
    DrawWindowBackground(sheet, x, y, width, height);
    DrawWindowFrame(sheet, x, y, width, height);
}

void TLcfSystemGraphic::DrawWindowBackground(TVendelSheet& sheet, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The bounds count from the window's own corner, so a window partly off the sheet is cut, not
    // shifted: with y = -10 drawing starts at window row 10.
    const int top = std::max(0, -y), bottom = std::min(height, sheet.Height() - y);
    const int left = std::max(0, -x), right = std::min(width, sheet.Width() - x);
    for (int i = top; i < bottom; ++i) {
        // Tiling repeats the 32 by 32 pattern; otherwise it is stretched over the full window
        // size, even if part is clipped. At height 80, row 79 reads source row 79 * 32 / 80 = 31.
        const int sourceRow = TiledBackground_ ? i % 32 : i * 32 / height;
        const std::uint8_t* source = SystemSheet_.Row(sourceRow);
        // x may be negative here, but the loops start at left, so the first write lands on column
        // 0. Indexes are copied raw, without colour conversion or transparency.
        std::uint8_t* target = sheet.Row(y + i) + x;
        if (TiledBackground_)
            for (int j = left; j < right; ++j)
                target[j] = source[j % 32];
        else
            for (int j = left; j < right; ++j)
                target[j] = source[j * 32 / width];
    }
}

// Builds the border from 8 by 8 cells of the frame picture at (32, 0). Sides under 8 pixels draw
// nothing.
void TLcfSystemGraphic::DrawWindowFrame(TVendelSheet& sheet, int x, int y, int width, int height) {
    if (width < Cell || height < Cell) return;
    TTransparentFor transparent(SystemSheet_);
    const auto cell = [&](int targetX, int targetY, int sourceX, int sourceY) {
        sheet.CopyFrom(targetX, targetY, TVendelRect::FromSize(sourceX, sourceY, Cell, Cell), SystemSheet_);
    };
    // The size is rounded up to whole cells, less the two corners. A width of 20 gives one middle
    // cell at 8 to 15 while the right corner starts at 12, so the corners are drawn last, over the
    // overlap.
    const int middleColumns = (width + 7) / 8 - 2, middleRows = (height + 7) / 8 - 2;
    if (width > 16)
        for (int k = 1; k <= middleColumns; ++k) {
            cell(x + 8 * k, y, k % 2 ? 48 : 40, 0);
            cell(x + 8 * k, y + height - 8, k % 2 ? 48 : 40, 24);
        }
    if (height > 16)
        for (int k = 1; k <= middleRows; ++k) {
            cell(x, y + 8 * k, 32, k % 2 ? 16 : 8);
            cell(x + width - 8, y + 8 * k, 56, k % 2 ? 16 : 8);
        }
    cell(x, y, 32, 0);
    cell(x + width - 8, y, 56, 0);
    cell(x, y + height - 8, 32, 24);
    cell(x + width - 8, y + height - 8, 56, 24);
}

void TLcfSystemGraphic::DrawCursor(TVendelSheet& sheet, const TVendelRect& rect, int frame) {
    const int width = rect.Width(), height = rect.Height();
    if (width < Cell || height < Cell) return;
    TTransparentFor transparent(SystemSheet_);
    // Two cursor pictures lie side by side at columns 64 and 96; the lowest bit of frame picks
    // one, so a running counter makes it blink between them.
    const int originX = 64 + 32 * (frame & 1);
    const auto cell = [&](int targetX, int targetY, int sourceX, int sourceY) {
        sheet.CopyFrom(rect.Left + targetX, rect.Top + targetY,
                       TVendelRect::FromSize(originX + sourceX, sourceY, Cell, Cell), SystemSheet_);
    };
    const int middleColumns = (width + 7) / 8 - 2, middleRows = (height + 7) / 8 - 2;
    // Unlike the window frame, the cursor fills its inside as well. Inside, edges and corners
    // follow in that order, so each covers the overrun of the one before when a side is not a
    // multiple of 8. Small sizes give counts of zero or less and the loops do nothing.
    for (int i = 1; i <= middleRows; ++i)
        for (int j = 1; j <= middleColumns; ++j)
            cell(8 * j, 8 * i, j % 2 ? 16 : 8, i % 2 ? 16 : 8);
    for (int k = 1; k <= middleColumns; ++k) {
        cell(8 * k, 0, k % 2 ? 16 : 8, 0);
        cell(8 * k, height - 8, k % 2 ? 16 : 8, 24);
    }
    for (int k = 1; k <= middleRows; ++k) {
        cell(0, 8 * k, 0, k % 2 ? 16 : 8);
        cell(width - 8, 8 * k, 24, k % 2 ? 16 : 8);
    }
    cell(0, 0, 0, 0);
    cell(width - 8, 0, 24, 0);
    cell(0, height - 8, 0, 24);
    cell(width - 8, height - 8, 24, 24);
}

// The arrows, small icons and timer all draw through here, so none of them has to handle the
// system sheet's transparency.
void TLcfSystemGraphic::DrawSystemCell(TVendelBoard& board, int x, int y, const TVendelRect& source) {
    TTransparentFor transparent(SystemSheet_);
    board.DrawSheet(x, y, source, SystemSheet_);
}

void TLcfSystemGraphic::DrawUpArrow(TVendelBoard& board, int x, int y) {
    // Both arrows sit in the hollow middle of the frame picture, which DrawWindowFrame never
    // reads.
    DrawSystemCell(board, x, y, TVendelRect::FromSize(40, 8, 16, 8));
}

void TLcfSystemGraphic::DrawDownArrow(TVendelBoard& board, int x, int y) {
    DrawSystemCell(board, x, y, TVendelRect::FromSize(40, 16, 16, 8));
}

void TLcfSystemGraphic::DrawSmallIcon(TVendelBoard& board, int x, int y, int column, int row) {
    // The icons form a 4 by 4 grid of 8-pixel cells starting at column 128; a place outside it
    // draws nothing instead of reading a neighbouring picture.
    if (column < 0 || column > 3 || row < 0 || row > 3) return;
    DrawSystemCell(board, x, y, TVendelRect::FromSize(128 + 8 * column, 8 * row, 8, 8));
}

// Counts 60 frames to a second. 5430 frames are 90 seconds, drawn as 01:30. Past 99 minutes the
// seconds still run while the minutes stay at 99, and a negative count shows as zero.
void TLcfSystemGraphic::DrawTimer(TVendelBoard& board, int x, int y, int frames) {
    frames = std::max(frames, 0);
    // Two digits of minutes are all the display has room for.
    const int minutes = std::min(frames / 3600, 99), seconds = (frames / 60) % 60;
    const int digits[4] = {minutes / 10, minutes % 10, seconds / 10, seconds % 10};
    // The jump from 8 to 24 leaves one 8-pixel cell at 16 for the colon.
    const int offsets[4] = {0, 8, 24, 32};
    for (int k = 0; k < 4; ++k)
        DrawSystemCell(board, x + offsets[k], y, TVendelRect::FromSize(32 + 8 * digits[k], 32, 8, 16));
    // The colon shows for 30 of every 60 frames, so it blinks once a second while the count runs.
    if (frames % 60 >= 30) DrawSystemCell(board, x + 16, y, TVendelRect::FromSize(112, 32, 8, 16));
}

void TLcfSystemGraphic::DrawVehicleShadow(TVendelBoard& board, int x, int y, int strength) {
    TTransparentFor transparent(SystemSheet_);
    // The two shadow pictures are laid over each other, each at a quarter of the strength: 255
    // gives 63. The opacity must go back to 255 afterwards, or everything else drawn from this
    // sheet would turn faint.
    SystemSheet_.SetOpacity(strength / 4);
    board.DrawSheet(x, y, TVendelRect::FromSize(128, 32, 16, 16), SystemSheet_);
    board.DrawSheet(x, y, TVendelRect::FromSize(144, 32, 16, 16), SystemSheet_);
    SystemSheet_.SetOpacity(255);
}

// x is where the 25-pixel bar begins; the left cap lies in the 16 pixels before it and the right
// cap after it. The type picks a 16-pixel row, so type 0 reads row 32 and type 1 row 48. The empty
// bar is drawn first and the filled part, width pixels long, over it.
void TLcfSystemGraphic::DrawGauge(TVendelBoard& board, int x, int y, int type, int width) {
    const int row = (type + 2) * 16;
    System2Sheet_.SetTransparent(true);
    board.DrawSheet(x - 16, y, TVendelRect::FromSize(0, row, 16, 16), System2Sheet_);
    board.StretchSheet(TVendelRect::FromSize(x, y, 25, 16), System2Sheet_,
                       TVendelRect::FromSize(16, row, 16, 16));
    board.DrawSheet(x + 25, y, TVendelRect::FromSize(32, row, 16, 16), System2Sheet_);
    if (width > 0)
        board.StretchSheet(TVendelRect::FromSize(x, y, width, 16), System2Sheet_,
                           TVendelRect::FromSize(width < 25 ? 48 : 64, row, 16, 16));
}

// Same layout as DrawGauge, but from the one-row overlay sheet. It sets no transparency itself and
// relies on PicturesChanged for that and for the faint opacity.
void TLcfSystemGraphic::DrawGaugeOverlay(TVendelBoard& board, int x, int y, int width) {
    TVendelSheet& sheet = GaugeOverlaySheet_;
    board.DrawSheet(x - 16, y, TVendelRect::FromSize(0, 0, 16, 16), sheet);
    board.StretchSheet(TVendelRect::FromSize(x, y, 25, 16), sheet, TVendelRect::FromSize(16, 0, 16, 16));
    board.DrawSheet(x + 25, y, TVendelRect::FromSize(32, 0, 16, 16), sheet);
    if (width > 0)
        board.StretchSheet(TVendelRect::FromSize(x, y, width, 16), sheet,
                           TVendelRect::FromSize(width < 25 ? 48 : 64, 0, 16, 16));
}

int TLcfSystemGraphic::AnimatedIconFrame(int counter) {
    static constexpr int Frames[4] = {0, 1, 2, 1};
    // Each picture lasts 20 counts and the cycle 80: counter 45 gives entry 2. The added 4 keeps
    // the index in range for negative counters, where % gives a negative rest: -20 becomes entry
    // 3.
    return Frames[((counter / 20) % 4 + 4) % 4];
}

void TLcfSystemGraphic::DrawAnimatedIconA(TVendelBoard& board, int x, int y, int counter) {
    System2Sheet_.SetTransparent(true);
    board.DrawSheet(x, y, TVendelRect::FromSize(16 * AnimatedIconFrame(counter), 0, 16, 16), System2Sheet_);
}

void TLcfSystemGraphic::DrawAnimatedIconB(TVendelBoard& board, int x, int y, int counter) {
    System2Sheet_.SetTransparent(true);
    board.DrawSheet(x, y, TVendelRect::FromSize(16 * AnimatedIconFrame(counter), 16, 16, 16), System2Sheet_);
}

void TLcfSystemGraphic::DrawDigits(TVendelBoard& board, int x, int y, int value) {
    System2Sheet_.SetTransparent(true);
    // Digits run rightwards from x, 8 pixels each. A minus sign is not drawn but keeps its place,
    // so -5 puts its digit at x + 8.
    const std::string text = std::to_string(value);
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k] >= '0' && text[k] <= '9')
            board.DrawSheet(x + 8 * static_cast<int>(k), y,
                            TVendelRect::FromSize(8 * (text[k] - '0'), 80, 8, 16), System2Sheet_);
}

void TLcfSystemGraphic::DrawFrameOverlay(TVendelBoard& board) {
    FrameOverlaySheet_.SetTransparent(true);
    board.DrawSheet(0, 0, FrameOverlaySheet_.BoundsRect(), FrameOverlaySheet_);
}

bool TLcfSystemGraphic::Fits(const TVendelSheet& sheet, int right, bool punctuation) const {
    // Six pixels at the right stay free. On a 320-wide sheet a glyph may end at 313, and at 314
    // only if it is closing punctuation.
    const int limit = sheet.Width() - 6;
    return right < limit || (right == limit && punctuation);
}

// Each set mask pixel takes the colour index at the same place in a cell of the system sheet, so a
// glyph carries the cell's shading. The glyph sits two rows below y, and a shadow index of 0 means
// no shadow.
void TLcfSystemGraphic::PaintGlyph(TVendelSheet& sheet, int x, int y, int color, std::uint8_t shadow,
                                   const TGlyphMask& glyph) {
    // Colour cell rows, one per glyph row; an unknown colour paints index 0.
    const bool validColor = color >= 0 && color < TextColorCount;
    // The colour cells are 16 by 16, ten to a row from row 48. Colour 13 is column 3 of the second
    // row, so sampling starts at (50, 68).
    const int cellX = validColor ? (color % 10) * 16 + 2 : 0,
              cellY = validColor ? 48 + (color / 10) * 16 + 4 : 0;
    const int width = sheet.Width(), height = sheet.Height();
    // The extra 1 and 3 allow for the shadow, the farthest pixels written. If the whole glyph
    // fits, the check for every pixel is skipped; otherwise it is clipped pixel by pixel.
    const bool inside =
        x >= 0 && y >= 0 && x + TGlyphMask::Size + 1 <= width && y + TGlyphMask::Size + 3 <= height;
    std::uint8_t* pixels = sheet.Pixels();
    const auto set = [&](int px, int py, std::uint8_t index) {
        if (inside || (px >= 0 && py >= 0 && px < width && py < height))
            pixels[static_cast<std::size_t>(py) * width + px] = index;
    };
    for (int i = 0; i < TGlyphMask::Size; ++i) {
        const std::uint8_t* colors = validColor ? SystemSheet_.Row(cellY + i) + cellX : nullptr;
        const std::uint8_t* mask = glyph.Pixels.data() + i * TGlyphMask::Size;
        for (int j = 0; j < TGlyphMask::Size; ++j) {
            if (!mask[j]) continue;
            // The shadow falls one pixel right and one down, in a row not yet painted, so later
            // glyph pixels cover it and it never hides one already drawn.
            if (shadow != 0) set(x + j + 1, y + i + 3, shadow);
            set(x + j, y + i + 2, colors ? colors[j] : 0);
        }
    }
}

// Steps through code page text and calls visit with the left and right edge of each character,
// then returns the end position. A character takes 6 pixels per byte, so a double-byte one takes
// 12. CharLength has to return at least 1, or the loop would not move on.
template <typename TVisit> int TLcfSystemGraphic::WalkText(std::string_view text, int x, TVisit&& visit) {
    TGlyphRenderer& renderer = GlyphRenderer();
    const TCodePage& codePage = renderer.CodePage();
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = codePage.CharLength(text, pos);
        const auto byte = static_cast<std::uint8_t>(text[pos]);
        // Byte 1 is a 3-pixel gap and is never passed to visit.
        if (length == 1 && byte == 1) {
            x += 3;
            ++pos;
            continue;
        }
        const TGlyphMask* glyph = nullptr;
        std::size_t consumed = length;
        int cells = static_cast<int>(length);
        // "$" plus a byte known to the extra font becomes one 12-pixel glyph, and "$$" becomes a
        // single 6-pixel "$". Any other "$", or one at the end of the text, is an ordinary
        // character. Walking by whole characters keeps a second byte from being taken for the
        // sign.
        if (length == 1 && byte == '$' && pos + 1 < text.size()) {
            const auto next = static_cast<std::uint8_t>(text[pos + 1]);
            if (const int slot = ExFontIndex(next); slot >= 0) {
                glyph = &ExFontGlyphs_[slot];
                consumed = cells = 2;
            } else if (next == '$') {
                consumed = 2;
            }
        }
        // An extra-font glyph is passed with an empty character, which also keeps it from counting
        // as punctuation in PaintText.
        const std::string_view character = glyph ? std::string_view{} : text.substr(pos, length);
        const int right = x + 6 * cells;
        visit(x, right, character, glyph, renderer);
        x = right;
        pos += consumed;
    }
    return x;
}

int TLcfSystemGraphic::PaintText(TVendelSheet& sheet, int x, int color, std::string_view text, int y) {
    const std::uint8_t shadow = ShadowIndex();
    return WalkText(text, x,
                    [&](int left, int right, std::string_view character, const TGlyphMask* glyph,
                        TGlyphRenderer& renderer) {
                        // The code page is asked only at the one position where the answer matters.
                        const bool fits = right < sheet.Width() - 6 ||
                                          (right == sheet.Width() - 6 && character.size() == 2 &&
                                           IsClosingPunctuation(renderer.CodePage().ToUnicode(character)));
                        // A character that does not fit is skipped, but the walk goes on, so the
                        // returned position covers the whole text. Since the right edge only
                        // grows, nothing after it is painted either.
                        if (!fits) return;
                        PaintGlyph(sheet, left, y, color, shadow, glyph ? *glyph : renderer.Glyph(character));
                    });
}

int TLcfSystemGraphic::TextWidth(std::string_view text) {
    // Walking from 0 makes the end position the width. It includes characters PaintText would
    // leave out for lack of room, and no glyph is fetched from the renderer.
    return WalkText(text, 0, [](int, int, std::string_view, const TGlyphMask*, TGlyphRenderer&) {});
}

// Paints UTF-8 text. Here the width comes from each glyph's own advance, not from its byte count,
// and "$" has no special meaning. The 3-pixel gap and the right margin work as in PaintText.
int TLcfSystemGraphic::PaintOwnText(TVendelSheet& sheet, int x, int color, std::string_view utf8, int y) {
    TGlyphRenderer& renderer = GlyphRenderer();
    const std::uint8_t shadow = ShadowIndex();
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = NextUtf8(utf8, pos);
        if (c == 1) {
            x += 3;
            continue;
        }
        const TGlyphMask& glyph = renderer.GlyphOf(c);
        const int right = x + glyph.Advance;
        if (Fits(sheet, right, IsClosingPunctuation(c))) PaintGlyph(sheet, x, y, color, shadow, glyph);
        x = right;
    }
    return x;
}

// Must add up the same gap and advances as PaintOwnText, or text placed by this width would be
// off.
int TLcfSystemGraphic::OwnTextWidth(std::string_view utf8) {
    TGlyphRenderer& renderer = GlyphRenderer();
    int width = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = NextUtf8(utf8, pos);
        width += c == 1 ? 3 : renderer.GlyphOf(c).Advance;
    }
    return width;
}

} // namespace tavrel
