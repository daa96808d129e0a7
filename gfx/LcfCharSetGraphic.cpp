/*
 * Keeps a list of character sheets looked up by name and draws single walkers from them.
 * GetCharSet loads a sheet on first request and returns its index, which DrawCharacter takes.
 * Names_, Used_ and Sheets_ run in parallel, so an entry must be added to or removed from all
 * three together. To free sheets, call ClearUsedMarks, request those still needed, then call
 * PurgeUnused; this can shift indices, so they must be fetched again.
 */
#include "gfx/LcfCharSetGraphic.h"

#include <algorithm>

namespace tavrel {

namespace {

// Ignores case for A to Z only; other bytes must match exactly. Sizes are compared first because
// this form of std::equal would read past the end of a shorter b.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

} // namespace

TLcfCharSetGraphic::TLcfCharSetGraphic(TPictureFinder finder) : Finder_(std::move(finder)) {}

int TLcfCharSetGraphic::FindCharSet(const std::string& baseName) const {
    for (std::size_t i = 0; i < Names_.size(); ++i)
        if (SameName(Names_[i], baseName)) return static_cast<int>(i);
    return -1;
}

int TLcfCharSetGraphic::Append(const std::string& baseName) {
    Names_.push_back(baseName);
    Used_.push_back(true);
    Sheets_.push_back(std::make_unique<TVendelSheet>(SheetWidth, SheetHeight));
    return static_cast<int>(Names_.size()) - 1;
}

int TLcfCharSetGraphic::GetCharSet(const std::string& baseName) {
    const int found = FindCharSet(baseName);
    if (found >= 0) {
        Used_[static_cast<std::size_t>(found)] = true;
        return found;
    }
    const int index = Append(baseName);
    try {
        // An empty name gets an entry too, but no file is looked for and nothing is loaded into
        // its sheet.
        if (!baseName.empty()) Sheets_.back()->LoadFile(FindPicture(Finder_, baseName, "CharSet"), true);
    } catch (...) {
        // No half-made entry stays behind to be found next time.
        Names_.pop_back();
        Used_.pop_back();
        Sheets_.pop_back();
        throw;
    }
    return index;
}

// A known name keeps its index, so whoever holds that index draws the new picture from now on.
int TLcfCharSetGraphic::AddCharSetBitmap(const std::string& baseName, const TVendelBitmap& bitmap) {
    int index = FindCharSet(baseName);
    if (index < 0) index = Append(baseName);
    Used_[static_cast<std::size_t>(index)] = true;
    Sheets_[static_cast<std::size_t>(index)]->Clear();
    Sheets_[static_cast<std::size_t>(index)]->LoadFromBitmap(bitmap);
    return index;
}

void TLcfCharSetGraphic::ClearUsedMarks() {
    std::fill(Used_.begin(), Used_.end(), false);
}

// Removes unmarked sheets from the oldest on, but only while at least KeptSheets remain in the
// list. The last entry is never examined, so it stays even when unmarked. After an erase i stands
// still, because the next entry has moved into its place.
void TLcfCharSetGraphic::PurgeUnused() {
    std::size_t i = 0;
    while (i + 1 < Names_.size()) {
        if (Used_[i]) {
            ++i;
        } else if (Names_.size() >= KeptSheets) {
            Names_.erase(Names_.begin() + static_cast<std::ptrdiff_t>(i));
            Used_.erase(Used_.begin() + static_cast<std::ptrdiff_t>(i));
            Sheets_.erase(Sheets_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            break;
        }
    }
}

// Invalidates all indices and also resets the drawing settings.
void TLcfCharSetGraphic::ClearCharSets() {
    Names_.clear();
    Used_.clear();
    Sheets_.clear();
    CharTransparent = false;
    CharTransparency = 0;
    CharGrey = false;
}

void TLcfCharSetGraphic::DrawCharacter(TVendelBoard& board, int x, int bushDepth, int pattern, int direction,
                                       int character, int sheetIndex, int y) {
    if (sheetIndex < 0 || sheetIndex >= Count() || bushDepth < 0 || bushDepth > 3) return;
    TVendelSheet& sheet = *Sheets_[static_cast<std::size_t>(sheetIndex)];
    // Cells outside the sheet (indices from data) are cut off by the drawing's clipping; the sums are kept in
    // range first.
    auto bounded = [](std::int64_t v) {
        // The sums are made in 64 bits, and this limit leaves room for the small int offsets added
        // later.
        return static_cast<int>(std::clamp<std::int64_t>(v, -1000000000, 1000000000));
    };
    // Pattern 3 reuses the middle column, so 0, 1, 2, 3 shows columns 0, 1, 2, 1.
    const std::int64_t column = pattern == 3 ? 1 : pattern;
    // Characters stand four to a row in blocks of 72 by 128: character 5 starts at 72, 128.
    // Pattern and direction then pick the cell inside the block.
    const int left = bounded(std::int64_t{character % 4} * 72 + column * CellWidth);
    const int top = bounded(std::int64_t{character / 4} * 128 + std::int64_t{direction} * CellHeight);
    // x is the middle of the figure and y its bottom edge.
    const int boardX = bounded(std::int64_t{x} - 12);
    const int bottomY = bounded(y);
    // Many characters may share a sheet, so transparency, tone and opacity are set again for each
    // draw.
    sheet.SetTransparent(CharTransparent);
    sheet.OwnColor().SetTone(100, 100, 100, CharGrey ? 0 : 100);
    // Each step takes 30 away: 3 gives 165, and from 9 on the result is held at 0.
    const int opacity =
        static_cast<int>(std::clamp<std::int64_t>(255 - 30 * std::int64_t{CharTransparency}, 0, 255));
    const int half = opacity / 2;
    auto part = [&](int fromRow, int rows, int alpha) {
        sheet.SetOpacity(alpha);
        board.DrawSheet(boardX, bottomY - 32 + fromRow,
                        TVendelRect::FromSize(left, top + fromRow, CellWidth, rows), sheet);
    };
    // The bush depth sets how much of the lower body is drawn at half opacity: 11 rows, 16 rows or
    // all 32. The two parts meet without overlap, as 21 + 11 = 32; a shared row would be blended
    // twice.
    switch (bushDepth) {
    case 0:
        part(0, 32, opacity);
        break;
    case 1:
        part(0, 21, opacity);
        part(21, 11, half);
        break;
    case 2:
        part(0, 16, opacity);
        part(16, 16, half);
        break;
    default:
        part(0, 32, half);
        break;
    }
}

} // namespace tavrel
