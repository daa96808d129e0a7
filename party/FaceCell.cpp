#include "party/FaceCell.h"

#include "platform/AssetLookup.h"

namespace tavrel {

namespace {

// Far beyond any picture; keeps the row origin of a stray index from overflowing.
constexpr int MaxFaceIndex = 4 * 4096;

} // namespace

TVendelSheet MakeFaceSheet() {
    TVendelSheet sheet(FaceCellSize, FaceCellSize);
    sheet.SetTransparent(true);
    return sheet;
}

void LoadFaceCell(TVendelSheet& sheet, std::string_view name, int index, bool flipped) {
    sheet.Clear();
    if (name.empty() || index < 0 || index >= MaxFaceIndex) return;
    const auto path = FindAsset(name, "FaceSet", ImageExtensions);
    if (!path || path->empty()) return;
    sheet.LoadFromFile(*path, (index % 4) * FaceCellSize, (index / 4) * FaceCellSize, false);
    if (flipped) sheet.Mirror();
}

} // namespace tavrel
