/*
 * Supplies the standard picture lookup as a callable and turns a lookup without a result into an
 * exception.
 */
#include "gfx/PictureFinder.h"

#include "platform/AssetLookup.h"
#include "platform/Errors.h"

namespace tavrel {

TPictureFinder GamePictureFinder() {
    return [](std::string_view baseName, std::string_view folder) {
        return FindAsset(baseName, folder, ImageExtensions);
    };
}

std::string FindPicture(const TPictureFinder& finder, std::string_view baseName, std::string_view folder) {
    std::optional<std::string> path = finder(baseName, folder);
    // An empty path counts as found and is returned; only an empty optional throws.
    if (!path) throw ETavrelError("Cannot open file " + std::string(folder) + "/" + std::string(baseName));
    return *path;
}

} // namespace tavrel
