// The look of windows and on-screen gauges (System, System2, Frame pictures and EXFONT) and
// the drawing of text lines into window sheets.
#pragma once

#include "gfx/VendelBoard.h"
#include "gfx/VendelRect.h"
#include "gfx/VendelSheet.h"
#include "platform/text/GlyphRenderer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

class TLcfSystemGraphic {
public:
    // Layout of the System picture.
    static constexpr int SystemWidth = 160, SystemHeight = 80;
    static constexpr int System2Width = 80, System2Height = 96;
    static constexpr int TextColorCount = 20;

    // EXFONT is filled at once; the pictures stay blank until loaded.
    TLcfSystemGraphic();

    // Finds each picture by name in its folder ("System", "System2", "Frame") with the image
    // extensions and loads it; failures are raised. No frame name: no frame overlay.
    void LoadSystemGraphic(const std::string& systemName, const std::string& system2Name,
                           const std::optional<std::string>& frameName);
    // Loads the three pictures from files already found; failures are raised. No frame
    // path: no frame overlay.
    void LoadSystemGraphicFiles(const std::string& systemPath, const std::string& system2Path,
                                const std::optional<std::string>& framePath);

    TVendelSheet& SystemSheet() { return SystemSheet_; }
    TVendelSheet& System2Sheet() { return System2Sheet_; }
    TVendelSheet& GaugeOverlaySheet() { return GaugeOverlaySheet_; }
    TVendelSheet& FrameOverlaySheet() { return FrameOverlaySheet_; }
    const TVendelSheet& ExFontSheet() const { return ExFontSheet_; }
    // Fixes the overlay sheets' flags after a test or loader wrote the picture sheets directly.
    void PicturesChanged();

    bool TiledBackground() const { return TiledBackground_; }
    void SetTiledBackground(bool tiled) { TiledBackground_ = tiled; }
    bool MinchoFont() const { return MinchoFont_; }
    void SetFont(bool mincho);

    // 0xRRGGBB of the palette colour of System pixel (0, 32).
    std::uint32_t BackgroundColor() const;
    // System pixel (16, 32): the text shadow index, 0 for none.
    std::uint8_t ShadowIndex() const { return SystemSheet_.Pixel(16, 32); }

    // Window pieces, drawn into an 8-bit window sheet.
    void DrawWindow(TVendelSheet& sheet, int x, int y, int width, int height);
    void DrawWindowBackground(TVendelSheet& sheet, int x, int y, int width, int height);
    void DrawWindowFrame(TVendelSheet& sheet, int x, int y, int width, int height);
    void DrawCursor(TVendelSheet& sheet, const TVendelRect& rect, int frame);

    // Display pieces, drawn onto a board.
    void DrawUpArrow(TVendelBoard& board, int x, int y);
    void DrawDownArrow(TVendelBoard& board, int x, int y);
    void DrawSmallIcon(TVendelBoard& board, int x, int y, int column, int row);
    void DrawTimer(TVendelBoard& board, int x, int y, int frames);
    void DrawVehicleShadow(TVendelBoard& board, int x, int y, int strength);
    void DrawGauge(TVendelBoard& board, int x, int y, int type, int width);
    void DrawGaugeOverlay(TVendelBoard& board, int x, int y, int width);
    void DrawAnimatedIconA(TVendelBoard& board, int x, int y, int counter);
    void DrawAnimatedIconB(TVendelBoard& board, int x, int y, int counter);
    void DrawDigits(TVendelBoard& board, int x, int y, int value);
    void DrawFrameOverlay(TVendelBoard& board);

    // One line of game text (bytes of the game's code page) into an 8-bit sheet, in text
    // colour n; returns the x after the last character.
    int PaintText(TVendelSheet& sheet, int x, int color, std::string_view text, int y);
    // The advance PaintText gives a game text: 6 pixels a byte, except 3 for byte 1 and 6 for
    // "$$" (a lead byte and its partner are 12, as is "$" with a letter).
    int TextWidth(std::string_view text);
    // One line of the program's own text (UTF-8), drawn whatever the game's code page.
    int PaintOwnText(TVendelSheet& sheet, int x, int color, std::string_view utf8, int y);
    // Width in pixels of the program's own text as PaintOwnText lays it out.
    static int OwnTextWidth(std::string_view utf8);

    // Frame of the animated icons for a counter: 0, 1, 2, 1 every 20 steps.
    static int AnimatedIconFrame(int counter);

private:
    void PaintGlyph(TVendelSheet& sheet, int x, int y, int color, std::uint8_t shadow,
                    const TGlyphMask& glyph);
    bool Fits(const TVendelSheet& sheet, int right, bool punctuation) const;
    // Calls visit(left, right, bytes, EXFONT glyph or null, renderer) for each character of a
    // game text and returns the x after it.
    template <typename TVisit> int WalkText(std::string_view text, int x, TVisit&& visit);
    void DrawSystemCell(TVendelBoard& board, int x, int y, const TVendelRect& source);

    TVendelSheet SystemSheet_;
    TVendelSheet ExFontSheet_;
    TVendelSheet System2Sheet_;
    TVendelSheet GaugeOverlaySheet_;
    TVendelSheet FrameOverlaySheet_;
    std::array<TGlyphMask, 52> ExFontGlyphs_{};
    bool TiledBackground_ = false;
    bool MinchoFont_ = false;
};

} // namespace tavrel
