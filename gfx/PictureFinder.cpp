/*
 * Looks a picture up through an interchangeable finder and turns a failed lookup into an error
 * naming the places searched.
 */
#include "gfx/PictureFinder.h"

#include "platform/AssetLookup.h"
#include "platform/ErrorTexts.h"
#include "platform/Errors.h"

#include <vector>

namespace tavrel {

TPictureFinder GamePictureFinder() {
    return [](std::string_view baseName, std::string_view folder) {
        return FindAsset(baseName, folder, ImageExtensions);
    };
}

std::string FindPicture(const TPictureFinder& finder, std::string_view baseName, std::string_view folder) {
    std::optional<std::string> path = finder(baseName, folder);
    // An empty path still counts as found: it is the finder's answer for an empty name, so only a
    // missing value raises.
    if (!path) {
        std::vector<std::string> roots{GameFolder()};
        if (std::string package = GetRuntimePackagePath(); !package.empty()) roots.push_back(package);
        throw ETavrelError(ErrorText::AssetNotFound(folder, baseName, ImageExtensions, roots));
    }
    return *path;
}

} // namespace tavrel
