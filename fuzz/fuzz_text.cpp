// Game text bytes through the text drawing: code-page walking, glyph lookup, "$" codes and
// the fit rule, and the same bytes taken as the program's own UTF-8 text.
#include "gfx/LcfSystemGraphic.h"
#include "platform/Options.h"
#include "platform/text/GlyphRenderer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    static TLcfSystemGraphic graphic;
    static TVendelSheet sheet(320, 80);
    if (size == 0) return 0;
    static const char* const Encodings[] = {"CP932", "CP1252", "CP936", "CP949"};
    Options().Encoding = Encodings[data[0] % 4];
    const int x = static_cast<std::int8_t>(size > 1 ? data[1] : 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    graphic.PaintText(sheet, x, data[0] % 24 - 2, text.substr(std::min<std::size_t>(2, size)), 8);
    graphic.PaintOwnText(sheet, x, 0, text, 40);
    const TCodePage& page = GlyphRenderer().CodePage();
    for (std::size_t pos = 0; pos < text.size();)
        pos += page.CharLength(text, pos);
    return 0;
}
