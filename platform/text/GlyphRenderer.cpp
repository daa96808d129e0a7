#include "platform/text/GlyphRenderer.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/Options.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace tavrel {

namespace {

// The first font found in each list is used; the primary one covers Latin, Polish and the
// whole of JIS X 0208 at 6 and 12 pixels, the fallback fills the few gaps.
const char* const PrimaryFonts[] = {
    "/usr/share/fonts/X11/misc/b12.pcf.gz",
    "/usr/share/fonts/X11/misc/b12.pcf",
};
const char* const FallbackFonts[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// Row of the baseline in the 12-pixel cell (ascent 10, descent 2).
constexpr int Baseline = 10;

// Font files above this size are not ours to load.
constexpr std::size_t MaxFontBytes = 64u << 20;

// The whole font file, inflated when it is gzip-compressed. FreeType reads a compressed face
// through a stream that must start over for every backward seek, which makes each new glyph
// cost a large part of the file; a face in memory costs a lookup.
std::vector<std::uint8_t> ReadFontFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() > MaxFontBytes) return {};
    if (bytes.size() < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B) return bytes;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
    std::vector<std::uint8_t> inflated;
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    while (result == Z_OK && inflated.size() < MaxFontBytes) {
        const std::size_t done = inflated.size();
        inflated.resize(done + (1u << 20));
        stream.next_out = inflated.data() + done;
        stream.avail_out = 1u << 20;
        result = inflate(&stream, Z_NO_FLUSH);
        inflated.resize(inflated.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? inflated : std::vector<std::uint8_t>{};
}

} // namespace

struct TGlyphRenderer::TFonts {
    FT_Library Library = nullptr;
    FT_Face Primary = nullptr;
    FT_Face Fallback = nullptr;
    // A memory face reads these for its whole life.
    std::vector<std::uint8_t> PrimaryBytes, FallbackBytes;
    bool FallbackTried = false;

    FT_Face Open(const char* const* paths, std::size_t count, std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < count; ++i) {
            bytes = ReadFontFile(paths[i]);
            FT_Face face = nullptr;
            if (!bytes.empty() &&
                FT_New_Memory_Face(Library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0)
                return face;
        }
        bytes.clear();
        return nullptr;
    }

    TFonts() {
        if (FT_Init_FreeType(&Library) != 0) throw ETavrelError(ErrorText::NoFontLibrary());
        Primary = Sized(Open(PrimaryFonts, std::size(PrimaryFonts), PrimaryBytes));
        // The fallback is large and rarely needed; without a primary face it is needed now.
        if (!Primary) OpenFallback();
        if (!Primary && !Fallback) {
            FT_Done_FreeType(Library);
            throw ETavrelError(ErrorText::NoFont("xfonts-efont-unicode or fonts-ipafont-gothic"));
        }
    }
    void OpenFallback() {
        FallbackTried = true;
        Fallback = Sized(Open(FallbackFonts, std::size(FallbackFonts), FallbackBytes));
    }
    static FT_Face Sized(FT_Face face) {
        if (face && SetTwelvePixels(face) != 0) {
            FT_Done_Face(face);
            return nullptr;
        }
        return face;
    }
    ~TFonts() {
        if (Primary) FT_Done_Face(Primary);
        if (Fallback) FT_Done_Face(Fallback);
        FT_Done_FreeType(Library);
    }

    static FT_Error SetTwelvePixels(FT_Face face) {
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].height == 12) return FT_Select_Size(face, i);
        return FT_Set_Pixel_Sizes(face, 0, 12);
    }

    void Draw(char32_t character, TGlyphMask& mask) {
        FT_Face face = nullptr;
        FT_UInt index = 0;
        if (Primary) index = FT_Get_Char_Index(Primary, character), face = Primary;
        if (index == 0 && !FallbackTried) OpenFallback();
        if (index == 0 && Fallback) index = FT_Get_Char_Index(Fallback, character), face = Fallback;
        if (index == 0) return;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
            return;
        const FT_GlyphSlot slot = face->glyph;
        mask.Advance = (slot->advance.x >> 6) > 6 ? 12 : 6;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int top = Baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= TGlyphMask::Size) continue;
            const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = slot->bitmap_left + static_cast<int>(column);
                if (x < 0 || x >= TGlyphMask::Size) continue;
                const bool lit = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                     ? (line[column / 8] >> (7 - column % 8)) & 1
                                     : line[column] >= 128;
                if (lit) mask.Pixels[y * TGlyphMask::Size + x] = 1;
            }
        }
    }
};

TGlyphRenderer::TGlyphRenderer(const std::string& encoding) : CodePage_(encoding), ByCode_(65536, -1) {}

TGlyphRenderer::~TGlyphRenderer() = default;

void TGlyphRenderer::DropCache() {
    Masks_.clear();
    ByCode_.assign(ByCode_.size(), -1);
    ByUnicode_.clear();
}

const TGlyphMask& TGlyphRenderer::Render(char32_t character) {
    if (auto found = ByUnicode_.find(character); found != ByUnicode_.end()) return Masks_[found->second];
    TGlyphMask mask;
    if (character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
        if (!Fonts_) Fonts_ = std::make_unique<TFonts>();
        Fonts_->Draw(character, mask);
    }
    // Past the cap a glyph is drawn afresh each time, so no stream of distinct characters
    // grows the cache without bound.
    if (Masks_.size() >= MaxCachedGlyphs) {
        Scratch_ = mask;
        return Scratch_;
    }
    Masks_.push_back(mask);
    const auto slot = static_cast<std::int32_t>(Masks_.size() - 1);
    ByUnicode_.emplace(character, slot);
    return Masks_[slot];
}

const TGlyphMask& TGlyphRenderer::Glyph(std::string_view character) {
    if (character.empty() || character.size() > 2) return Render(0);
    const std::size_t code = character.size() == 1 ? static_cast<std::uint8_t>(character[0])
                                                   : static_cast<std::uint8_t>(character[0]) * 256u +
                                                         static_cast<std::uint8_t>(character[1]);
    if (ByCode_[code] >= 0) return Masks_[ByCode_[code]];
    const auto unicode = CodePage_.ToUnicode(character);
    const TGlyphMask& mask = Render(unicode.value_or(0));
    // A single byte that leads a double-byte character is unconvertible alone: blank.
    if (auto found = ByUnicode_.find(unicode.value_or(0)); found != ByUnicode_.end())
        ByCode_[code] = found->second;
    return mask;
}

const TGlyphMask& TGlyphRenderer::GlyphOf(char32_t character) {
    return Render(character);
}

TGlyphRenderer& GlyphRenderer() {
    // One renderer per code page asked for; a run uses one, tests switch between a few.
    static std::map<std::string, std::unique_ptr<TGlyphRenderer>> renderers;
    static TGlyphRenderer* current = nullptr;
    if (!current || current->CodePage().Name() != Options().Encoding) {
        auto& slot = renderers[Options().Encoding];
        if (!slot) slot = std::make_unique<TGlyphRenderer>(Options().Encoding);
        current = slot.get();
    }
    return *current;
}

char32_t NextUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(pos);
    int length = first < 0x80                    ? 1
                 : first >= 0xC2 && first < 0xE0 ? 2
                 : first >= 0xE0 && first < 0xF0 ? 3
                 : first >= 0xF0 && first < 0xF5 ? 4
                                                 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t value = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return value;
}

} // namespace tavrel
