// The pictures of actors' battlers and their weapons ("BattleCharSet", "BattleWeapon"), each kept with a
// mirrored copy, and the drawing of one 48 by 48 frame of a picture row.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/PictureFinder.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"

namespace tavrel {

class TLcfBattlerGraphic {
public:
    // Row r of a picture starts at y = 48 r and holds frames 0, 1, 2 from the left.
    static constexpr int FrameSize = 48;
    static constexpr int FramesPerRow = 3;

    explicit TLcfBattlerGraphic(TPictureFinder finder = GamePictureFinder());

    // The cached picture's index, loading it first when new; a missing or damaged file raises, as the
    // battle's other pictures do. -1 for an empty name.
    int GetPicture(std::string_view folder, const std::string& baseName);
    // The cached picture, -1 when it was never loaded (or the name is empty).
    int FindPicture(std::string_view folder, const std::string& baseName) const;
    void Clear();
    int Count() const { return static_cast<int>(Entries_.size()); }

    // Frame `frame` of row `row`, its bottom edge's middle at (x, bottomY); mirrored draws it facing the
    // other way, with the sheet's colour controls as they are set. Nothing for an unknown picture, or a row
    // or frame outside the picture.
    void DrawFrame(TVendelBoard& board, int picture, int row, int frame, int x, int bottomY, bool mirrored,
                   int opacity = 255);
    // The sheet a frame is drawn from (for its colour controls); nullptr for an unknown picture.
    TVendelSheet* SheetAt(int picture, bool mirrored);
    // Whether the row's frame lies inside the picture.
    bool HasFrame(int picture, int row, int frame) const;

private:
    struct TEntry {
        std::string Folder, Name;
        std::unique_ptr<TVendelSheet> Sheet, Mirrored;
    };
    TPictureFinder Finder_;
    std::vector<TEntry> Entries_;
};

} // namespace tavrel
