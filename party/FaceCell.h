// The 48 by 48 face cells of the "FaceSet" pictures that the party and the message face show.
#pragma once

#include <string_view>

#include "gfx/VendelSheet.h"

namespace tavrel {

constexpr int FaceCellSize = 48;

// A transparent 48 by 48 sheet, blank.
TVendelSheet MakeFaceSheet();

// Loads cell index of the named picture (four cells a row) into the sheet, mirrored when asked. An empty
// name, a cell that cannot exist or a picture that cannot be read leave the sheet blank.
void LoadFaceCell(TVendelSheet& sheet, std::string_view name, int index, bool flipped);

} // namespace tavrel
