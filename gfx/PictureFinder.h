// How the tile and character graphics find their picture files: by base name in an asset folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// A full path, an empty string for an empty name (no picture), or nothing when the file is found nowhere.
using TPictureFinder =
    std::function<std::optional<std::string>(std::string_view baseName, std::string_view folder)>;

// The game folder and runtime package, with the picture extensions.
TPictureFinder GamePictureFinder();

// The path, or the same failure a missing file gives.
std::string FindPicture(const TPictureFinder& finder, std::string_view baseName, std::string_view folder);

} // namespace tavrel
