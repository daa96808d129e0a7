/*
 * Loads, edits and copies pictures stored as palette indices, and turns the indices into 5-6-5
 * colours for drawing. A picture arrives through LoadFromBitmap, which stores indices and palette;
 * UpdateColors then mixes the palette with tone, flash and brightness into Colors_, and ConvertRow
 * looks a row up in that table when drawing asks for it. Two counters tie this together: Stamp_
 * outdates converted rows and IndexStamp_ outdates the ink rows, so code that writes to Pixels_
 * directly must call PixelsChanged afterwards. Palette and brightness changes stay invisible until
 * UpdateColors runs.
 */
#include "gfx/VendelSheet.h"

#include "gfx/ImageFile.h"
#include "gfx/VendelClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrel {

namespace {

int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

// Two tones at this limit add up to 2000000, far inside the int range, and UpdateColors then
// subtracts 100 and clamps the result.
constexpr int ToneLimit = 1000000;

} // namespace

// Colour controls

bool TVendelColorControl::StoreTone(int red, int green, int blue, int saturation) {
    // The two controls' tones are added before the sum is kept to 0-200, so each is bounded only far enough
    // out that the sum cannot overflow.
    red = Clamp(red, -ToneLimit, ToneLimit);
    green = Clamp(green, -ToneLimit, ToneLimit);
    blue = Clamp(blue, -ToneLimit, ToneLimit);
    saturation = Clamp(saturation, -ToneLimit, ToneLimit);
    if (red == Red_ && green == Green_ && blue == Blue_ && saturation == Saturation_) return false;
    Red_ = red;
    Green_ = green;
    Blue_ = blue;
    Saturation_ = saturation;
    return true;
}

// Flash channels use the 5-bit scale for green too; UpdateColors doubles green to reach its 6-bit
// range. Strength is counted in 32nds, so 32 replaces the colour outright and 0 leaves it alone.
// Returns false when the clamped values equal the stored ones, which spares the caller a table
// rebuild.
bool TVendelColorControl::StoreFlash(int red, int green, int blue, int strength) {
    red = Clamp(red, 0, 31);
    green = Clamp(green, 0, 31);
    blue = Clamp(blue, 0, 31);
    strength = Clamp(strength, 0, 32);
    if (red == FlashRed_ && green == FlashGreen_ && blue == FlashBlue_ && strength == FlashStrength_)
        return false;
    FlashRed_ = red;
    FlashGreen_ = green;
    FlashBlue_ = blue;
    FlashStrength_ = strength;
    return true;
}

// With update false the new values are only stored, and the sheet keeps its old colour table until
// something calls UpdateColors. That lets several changes share one rebuild of 256 entries.
void TVendelColorControl::Changed(bool update) {
    if (update && Owner_ != nullptr) Owner_->UpdateColors();
}

void TVendelColorControl::SetTone(int red, int green, int blue, int saturation, bool update) {
    if (StoreTone(red, green, blue, saturation)) Changed(update);
}

void TVendelColorControl::SetFlash(int red, int green, int blue, int strength, bool update) {
    if (StoreFlash(red, green, blue, strength)) Changed(update);
}

void TVendelColorControl::SetColor(int red, int green, int blue, int saturation, int flashRed, int flashGreen,
                                   int flashBlue, int strength, bool update) {
    // Both stores run before the test; calling them inside the || would skip storing the flash
    // whenever the tone had changed.
    bool tone = StoreTone(red, green, blue, saturation);
    bool flash = StoreFlash(flashRed, flashGreen, flashBlue, strength);
    if (tone || flash) Changed(update);
}

// 100 is neutral for tone and saturation: UpdateColors adds own and screen values and subtracts
// 100, so two neutral controls give 100 again.
void TVendelColorControl::ResetColor(bool update) {
    SetColor(100, 100, 100, 100, 0, 0, 0, 0, update);
}

// Sheet

TVendelSheet::TVendelSheet() : OwnColor_(this), ScreenColor_(this) {}

TVendelSheet::TVendelSheet(int width, int height) : TVendelSheet() {
    SetSize(width, height);
}

// The conversion and ink caches are not copied. They start at their defaults, whose stamps match
// nothing, and are rebuilt on first use.
TVendelSheet::TVendelSheet(const TVendelSheet& other)
    : Width_(other.Width_), Height_(other.Height_), Pixels_(other.Pixels_), Palette_(other.Palette_),
      Colors_(other.Colors_), OwnColor_(other.OwnColor_), ScreenColor_(other.ScreenColor_),
      Transparent_(other.Transparent_), Opacity_(other.Opacity_), AutoSize_(other.AutoSize_),
      Brightness_(other.Brightness_) {
    FixOwners();
}

// The caches move together with the stamps that validate them, so converted rows stay usable.
// AllConverted_ is left at 0, which makes ConvertedRow go by the row stamps instead.
TVendelSheet::TVendelSheet(TVendelSheet&& other) noexcept
    : Width_(other.Width_), Height_(other.Height_), Pixels_(std::move(other.Pixels_)),
      Palette_(other.Palette_), Colors_(other.Colors_), OwnColor_(other.OwnColor_),
      ScreenColor_(other.ScreenColor_), Transparent_(other.Transparent_), Opacity_(other.Opacity_),
      AutoSize_(other.AutoSize_), Brightness_(other.Brightness_), Stamp_(other.Stamp_),
      Converted_(std::move(other.Converted_)), RowStamps_(std::move(other.RowStamps_)),
      IndexStamp_(other.IndexStamp_), InkStamp_(other.InkStamp_), InkRows_(std::move(other.InkRows_)),
      InkBounds_(other.InkBounds_) {
    FixOwners();
    other.Release();
}

// The copy is completed before this sheet is touched, so a failed allocation leaves the sheet as
// it was.
TVendelSheet& TVendelSheet::operator=(const TVendelSheet& other) {
    if (this != &other) {
        TVendelSheet copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TVendelSheet& TVendelSheet::operator=(TVendelSheet&& other) noexcept {
    if (this != &other) {
        Width_ = other.Width_;
        Height_ = other.Height_;
        Pixels_ = std::move(other.Pixels_);
        Palette_ = other.Palette_;
        Colors_ = other.Colors_;
        OwnColor_ = other.OwnColor_;
        ScreenColor_ = other.ScreenColor_;
        Transparent_ = other.Transparent_;
        Opacity_ = other.Opacity_;
        AutoSize_ = other.AutoSize_;
        Brightness_ = other.Brightness_;
        // The caches are dropped here, so no leftover stamp may match. If this sheet had
        // AllConverted_ at 7 and the other's Stamp_ was 6, the new stamp would be 7 and
        // ConvertedRow would hand out a pointer into the emptied buffer; zeroing AllConverted_
        // prevents that.
        Stamp_ = other.Stamp_ + 1;
        Converted_.clear();
        RowStamps_.clear();
        AllConverted_ = 0;
        CountedStamp_ = 0;
        // Going past both counters guarantees a mismatch with this sheet's old InkStamp_, so
        // FindInk runs again. With 5 here and 9 there the result is 10.
        IndexStamp_ = std::max(IndexStamp_, other.IndexStamp_) + 1;
        InkRows_.clear();
        FixOwners();
        other.Release();
    }
    return *this;
}

// Must follow each copy or move of the controls: a control has to rebuild the table of the sheet
// that holds it, not that of the sheet it came from.
void TVendelSheet::FixOwners() {
    OwnColor_.Owner_ = this;
    ScreenColor_.Owner_ = this;
}

// Negative sizes become 0. An unchanged size returns early and keeps the pixels, so a caller that
// needs a blank sheet must use Clear.
void TVendelSheet::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width_ && height == Height_) return;
    Pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    Width_ = width;
    Height_ = height;
    // Needed even when the pixel count is unchanged: going from 4x2 to 2x4 keeps 8 pixels, so the
    // size test in ConvertRow would pass while RowStamps_ still had 2 entries for 4 rows.
    Converted_.clear();
    RowStamps_.clear();
    PixelsChanged();
}

// Size, colour controls, opacity and brightness are kept. PixelsChanged bumps Stamp_ too, so it
// also covers the zeroed colour table.
void TVendelSheet::Clear() {
    std::fill(Pixels_.begin(), Pixels_.end(), 0);
    Palette_.fill({});
    Colors_.fill(0);
    PixelsChanged();
}

void TVendelSheet::Release() {
    Pixels_.clear();
    Pixels_.shrink_to_fit();
    Converted_.clear();
    Converted_.shrink_to_fit();
    RowStamps_.clear();
    Width_ = 0;
    Height_ = 0;
    PixelsChanged();
}

std::uint8_t TVendelSheet::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return 0;
    return Pixels_[static_cast<std::size_t>(y) * Width_ + x];
}

void TVendelSheet::SetPixel(int x, int y, std::uint8_t index) {
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_) return;
    Pixels_[static_cast<std::size_t>(y) * Width_ + x] = index;
    PixelsChanged();
}

// Changes the palette alone, so many entries can be set before one UpdateColors call. An index
// outside 0-255 is ignored.
void TVendelSheet::SetPaletteEntry(int index, int red, int green, int blue) {
    if (index < 0 || index > 255) return;
    Palette_[index].Red = static_cast<std::uint8_t>(Clamp(red, 0, 255));
    Palette_[index].Green = static_cast<std::uint8_t>(Clamp(green, 0, 255));
    Palette_[index].Blue = static_cast<std::uint8_t>(Clamp(blue, 0, 255));
}

void TVendelSheet::SetPalette(const TVendelPalette& palette) {
    Palette_ = palette;
}

// The order of the steps matters: saturation, tone, own flash, screen flash, then brightness, each
// working on the result of the one before. Everything is integer arithmetic on the 5-6-5 scale, so
// divisions drop fractions.
void TVendelSheet::UpdateColors() {
    const TVendelColorControl& own = OwnColor_;
    const TVendelColorControl& screen = ScreenColor_;
    // Own and screen tones combine as offsets from 100: 150 and 80 give 130.
    const int toneR = Clamp(own.Red() + screen.Red() - 100, 0, 200);
    const int toneG = Clamp(own.Green() + screen.Green() - 100, 0, 200);
    const int toneB = Clamp(own.Blue() + screen.Blue() - 100, 0, 200);
    const int sat = Clamp(own.Saturation() + screen.Saturation() - 100, 0, 200);
    const int bright = Brightness_;
    for (int i = 0; i < 256; ++i) {
        int r = Palette_[i].Red / 8;
        int g = Palette_[i].Green / 4;
        int b = Palette_[i].Blue / 8;
        // Grey is on the 0-31 scale although green runs to 63: white gives (93 + 189 + 31) / 10 =
        // 31. That is why the green formulas below use twice the grey.
        const int grey = (3 * r + 3 * g + b) / 10;
        if (sat < 100) {
            r = (grey * (100 - sat) + sat * r) / 100;
            g = ((100 - sat) * 2 * grey + sat * g) / 100;
            b = (grey * (100 - sat) + sat * b) / 100;
        } else if (sat > 100) {
            // Moves the channel away from grey; at 200 its distance from grey is tripled. Red 20
            // with grey 15 becomes 3 * 20 - 2 * 15 = 30. The result can leave the channel's range,
            // hence the clamps.
            const int k = 200 - sat;
            const int l = sat - 100;
            r = Clamp((k * r + l * (3 * r - 2 * grey)) / 100, 0, 31);
            g = Clamp((k * g + l * (3 * g - 4 * grey)) / 100, 0, 63);
            b = Clamp((k * b + l * (3 * b - 2 * grey)) / 100, 0, 31);
        }
        // Above 100 the channel moves towards its maximum, below 100 it shrinks towards 0. Red 11
        // becomes 11 + 30 * 20 / 100 = 17 at tone 130, and 5 at tone 50.
        if (toneR > 100)
            r += (toneR - 100) * (31 - r) / 100;
        else if (toneR < 100)
            r = toneR * r / 100;
        if (toneG > 100)
            g += (toneG - 100) * (63 - g) / 100;
        else if (toneG < 100)
            g = toneG * g / 100;
        if (toneB > 100)
            b += (toneB - 100) * (31 - b) / 100;
        else if (toneB < 100)
            b = toneB * b / 100;
        // The screen flash is applied last, so at strength 32 it hides the sheet's own flash. At
        // strength 16, red 11 under flash red 31 becomes (496 + 176) / 32 = 21.
        for (const TVendelColorControl* flash : {&own, &screen}) {
            const int s = flash->FlashStrength();
            if (s > 0) {
                r = (s * flash->FlashRed() + (32 - s) * r) / 32;
                g = (s * 2 * flash->FlashGreen() + (32 - s) * g) / 32;
                b = (s * flash->FlashBlue() + (32 - s) * b) / 32;
            }
        }
        // Brightness comes after the flashes, so a board at 0 is black even during a full flash.
        if (bright < 100) {
            r = bright * r / 100;
            g = bright * g / 100;
            b = bright * b / 100;
        } else if (bright > 100) {
            r += (bright - 100) * (31 - r) / 100;
            g += (bright - 100) * (63 - g) / 100;
            b += (bright - 100) * (31 - b) / 100;
        }
        r = Clamp(r, 0, 31);
        g = Clamp(g, 0, 63);
        b = Clamp(b, 0, 31);
        Colors_[i] = static_cast<std::uint16_t>(r * 2048 + g * 32 + b);
    }
    ColorsChanged();
}

// Rewrites the palette itself, so repeated calls add up, along with their rounding. Entry 0 keeps
// its colour. UpdateColors runs even for 0 degrees.
void TVendelSheet::RotateHue(int degrees) {
    if (degrees != 0) {
        for (int i = 1; i < 256; ++i) {
            const int red = Palette_[i].Red, green = Palette_[i].Green, blue = Palette_[i].Blue;
            const int mx = std::max({red, green, blue});
            const int mn = std::min({red, green, blue});
            const int delta = mx - mn;
            const int v = mx;
            // Saturation is 0 only when all three channels are equal, because a difference of 1
            // still gives at least 1 here. The divisions by delta below are therefore never by
            // zero, and greys pass through unchanged.
            const int s = mx == 0 ? 0 : delta * 255 / mx;
            double h = 0;
            if (s != 0) {
                if (red == mx)
                    h = 60.0 * (static_cast<double>(green - blue) / delta);
                else if (green == mx)
                    h = 60.0 * (static_cast<double>(blue - red) / delta + 2);
                else
                    h = 60.0 * (static_cast<double>(red - green) / delta + 4);
                if (h < 0) h += 360;
            }
            const long hue = std::lrint(h + degrees) % 360;
            double outR = v, outG = v, outB = v;
            if (s > 0) {
                // Each sector spans 60 degrees. (200, 50, 50) turned by 120 has s = 191, c = 149.8
                // and low = 50.2, lands at the start of sector 2 and becomes (50, 200, 50).
                const double e = hue / 60.0;
                const long sector = static_cast<long>(std::trunc(e));
                const double f = e - std::trunc(e);
                const double c = static_cast<double>(s) * v / 255.0;
                const double m = std::nearbyint(f * c);
                const double low = v - c;
                switch (sector) {
                case 0:
                    outR = v;
                    outG = low + m;
                    outB = low;
                    break;
                case 1:
                    outR = v - m;
                    outG = v;
                    outB = low;
                    break;
                case 2:
                    outR = low;
                    outG = v;
                    outB = low + m;
                    break;
                case 3:
                    outR = low;
                    outG = v - m;
                    outB = v;
                    break;
                case 4:
                    outR = low + m;
                    outG = low;
                    outB = v;
                    break;
                case 5:
                    outR = v;
                    outG = low;
                    outB = v - m;
                    break;
                default:
                    break;
                }
            }
            Palette_[i].Red = static_cast<std::uint8_t>(Clamp(static_cast<int>(std::lrint(outR)), 0, 255));
            Palette_[i].Green = static_cast<std::uint8_t>(Clamp(static_cast<int>(std::lrint(outG)), 0, 255));
            Palette_[i].Blue = static_cast<std::uint8_t>(Clamp(static_cast<int>(std::lrint(outB)), 0, 255));
        }
    }
    UpdateColors();
}

void TVendelSheet::LoadFromBitmap(const TVendelBitmap& bitmap, int originX, int originY) {
    // The format and the buffer length are checked before anything changes, so a rejected bitmap
    // leaves the sheet intact.
    if (bitmap.BitsPerPixel != 8 ||
        bitmap.Pixels.size() < bitmap.RowBytes() * static_cast<std::size_t>(std::max(bitmap.Height, 0)))
        throw EInvalidGraphic("Niewłaściwy format obrazka.");
    if (AutoSize_) SetSize(bitmap.Width, bitmap.Height);
    // An origin outside the picture copies only the part that exists.
    const int columns = std::min(bitmap.Width - originX, Width_);
    const int rows = std::min(bitmap.Height - originY, Height_);
    // A negative origin shifts the picture right or down. With originX -3 and a bitmap 10 wide on
    // a sheet 20 wide, columns is 13 and firstColumn 3, so bitmap columns 0-9 land in sheet
    // columns 3-12 and the rest keeps its old indices.
    const int firstColumn = std::max(0, -originX);
    const int firstRow = std::max(0, -originY);
    for (int y = firstRow; y < rows; ++y) {
        const std::uint8_t* source = bitmap.Row(originY + y) + originX;
        std::copy(source + firstColumn, source + columns,
                  Pixels_.data() + static_cast<std::size_t>(y) * Width_ + firstColumn);
    }
    Palette_ = bitmap.Palette;
    PixelsChanged();
    UpdateColors();
}

// An empty path is not an error: it leaves a blank sheet of the current size. Exceptions other
// than ETavrelError pass through whatever raise says.
void TVendelSheet::LoadFromFile(const std::string& path, int originX, int originY, bool raise) {
    Clear();
    if (path.empty()) return;
    try {
        LoadFromBitmap(LoadImageFile(path), originX, originY);
    } catch (const ETavrelError&) {
        Clear();
        if (raise) throw;
    }
}

void TVendelSheet::LoadFromMemory(std::span<const std::uint8_t> bytes, bool raise) {
    Clear();
    try {
        LoadFromBitmap(DecodeImage(bytes));
    } catch (const ETavrelError&) {
        Clear();
        if (raise) throw;
    }
}

void TVendelSheet::Mirror() {
    for (int y = 0; y < Height_; ++y) {
        std::uint8_t* row = Pixels_.data() + static_cast<std::size_t>(y) * Width_;
        std::reverse(row, row + Width_);
    }
    PixelsChanged();
}

// Compares indices, not colours. Rectangles of different sizes differ even when both are empty.
bool TVendelSheet::SameContent(const TVendelRect& a, const TVendelRect& b) const {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    if (a.IsEmpty()) return true;
    // Parts outside the sheet read as index 0, so a rectangle past the edge compares safely.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (Pixel(a.Left + x, a.Top + y) != Pixel(b.Left + x, b.Top + y)) return false;
    return true;
}

// Only the part inside the sheet is examined, so a rectangle wholly outside counts as blank.
bool TVendelSheet::IsBlank(const TVendelRect& rect) const {
    const TVendelRect r = rect.Intersect(BoundsRect());
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* row = Row(y);
        for (int x = r.Left; x < r.Right; ++x)
            if (row[x] != 0) return false;
    }
    return true;
}

bool TVendelSheet::IsSolid(const TVendelRect& rect) const {
    if (rect.IsEmpty()) return true;
    // Pixels outside the sheet count as index 0.
    if (rect.Intersect(BoundsRect()) != rect) return false;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        const std::uint8_t* row = Row(y);
        for (int x = rect.Left; x < rect.Right; ++x)
            if (row[x] == 0) return false;
    }
    return true;
}

void TVendelSheet::FillRect(const TVendelRect& rect, std::uint8_t index) {
    // A rectangle beyond the right edge gives a negative width here, which the max below turns
    // into a fill of nothing.
    const TVendelRect r = rect.Intersect(BoundsRect());
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(Pixels_.data() + static_cast<std::size_t>(y) * Width_ + r.Left, std::max(r.Width(), 0),
                    index);
    PixelsChanged();
}

void TVendelSheet::CopyFrom(int x, int y, const TVendelRect& source, const TVendelSheet& sheet) {
    TVendelClip c;
    // From here on the clipped position, source and size replace the arguments, so the row loops
    // need no bounds checks.
    if (!ClipCopy(x, y, source, Width_, Height_, sheet.Width_, sheet.Height_, c)) return;
    x = c.X;
    y = c.Y;
    const int sx = c.SourceX, sy = c.SourceY, w = c.Width, h = c.Height;
    if (&sheet == this) {
        // Overlapping copy within one sheet: go through a copy of the source rows.
        TVendelSheet copy(*this);
        // Without the copy, moving a picture down one row would read rows already overwritten and
        // repeat the first one. The copy carries the Transparent flag, so index 0 is still
        // skipped.
        CopyFrom(x, y, TVendelRect::FromSize(sx, sy, w, h), copy);
        return;
    }
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* from = sheet.Row(sy + row) + sx;
        std::uint8_t* to = Pixels_.data() + static_cast<std::size_t>(y + row) * Width_ + x;
        // The source's flag decides, not this sheet's. Only indices travel; they take their
        // colours from this sheet's own table.
        if (sheet.Transparent_) {
            for (int i = 0; i < w; ++i)
                if (from[i] != 0) to[i] = from[i];
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(w));
        }
    }
    PixelsChanged();
}

// Converts one row if its stamp is out of date. The row number is not checked, so it must lie
// within the sheet.
const std::uint16_t* TVendelSheet::ConvertRow(int y) const {
    if (Converted_.size() != Pixels_.size()) {
        Converted_.assign(Pixels_.size(), 0);
        RowStamps_.assign(static_cast<std::size_t>(Height_), 0);
    }
    std::uint16_t* out = Converted_.data() + static_cast<std::size_t>(y) * Width_;
    if (RowStamps_[y] != Stamp_) {
        const std::uint8_t* in = Row(y);
        for (int x = 0; x < Width_; ++x)
            out[x] = Colors_[in[x]];
        RowStamps_[y] = Stamp_;
        // The first conversion after a change restarts the count. A row is counted once per stamp,
        // so reaching Height_ means all rows are current and ConvertedRow can skip the row stamps.
        if (CountedStamp_ != Stamp_) {
            CountedStamp_ = Stamp_;
            ConvertedCount_ = 0;
        }
        if (++ConvertedCount_ == Height_) AllConverted_ = Stamp_;
    }
    return out;
}

// Narrows each row from both ends: indices 0 0 5 0 7 0 give First 2 and Last 5, so zeros between
// inked pixels stay inside. Blank rows keep {0, 0}.
void TVendelSheet::FindInk() const {
    InkRows_.assign(static_cast<std::size_t>(Height_), {});
    // Starting inside out lets the first inked row set all four edges; if none is found, left <
    // right fails and the bounds stay empty.
    int left = Width_, top = Height_, right = 0, bottom = 0;
    for (int y = 0; y < Height_; ++y) {
        const std::uint8_t* row = Row(y);
        int first = 0, last = Width_;
        while (first < last && row[first] == 0)
            ++first;
        while (last > first && row[last - 1] == 0)
            --last;
        if (first == last) continue;
        InkRows_[static_cast<std::size_t>(y)] = {first, last};
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y + 1;
    }
    InkBounds_ = left < right ? TVendelRect{left, top, right, bottom} : TVendelRect{};
    InkStamp_ = IndexStamp_;
}

} // namespace tavrel
