// The cache of character sheets and the drawing of one character frame with bush depth and transparency.
#pragma once

#include "gfx/PictureFinder.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrel {

class TLcfCharSetGraphic {
public:
    static constexpr int SheetWidth = 288;
    static constexpr int SheetHeight = 256;
    static constexpr int CellWidth = 24;
    static constexpr int CellHeight = 32;
    // Unused sheets are kept while fewer than this many are cached.
    static constexpr int KeptSheets = 20;

    explicit TLcfCharSetGraphic(TPictureFinder finder = GamePictureFinder());

    // The cached sheet's index (marked used), loading it from "CharSet" first when new (failures raised).
    int GetCharSet(const std::string& baseName);
    // Takes an already decoded picture under the name, as loading does (for generated sheets).
    int AddCharSetBitmap(const std::string& baseName, const TVendelBitmap& bitmap);
    int FindCharSet(const std::string& baseName) const;
    TVendelSheet& SheetAt(int index) { return *Sheets_.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(Names_.size()); }
    const std::string& NameAt(int index) const { return Names_.at(static_cast<std::size_t>(index)); }
    bool IsUsed(int index) const { return Used_.at(static_cast<std::size_t>(index)); }

    void ClearUsedMarks();
    void PurgeUnused();
    void ClearCharSets();

    bool CharTransparent = false;
    int CharTransparency = 0; // 0-7; opacity 255 - 30 * level
    bool CharGrey = false;

    // (x, y) is the middle of the character's bottom edge. Pattern 3 shows column 1 (the walk 0, 1, 2, 1).
    // Bush depth 1 and 2 draw the bottom 11 or 16 rows at half opacity, 3 the whole frame; others nothing.
    void DrawCharacter(TVendelBoard& board, int x, int bushDepth, int pattern, int direction, int character,
                       int sheetIndex, int y);

private:
    int Append(const std::string& baseName);

    TPictureFinder Finder_;
    std::vector<std::string> Names_;
    std::vector<std::unique_ptr<TVendelSheet>> Sheets_;
    std::vector<bool> Used_;
};

} // namespace tavrel
