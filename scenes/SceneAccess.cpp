/*
 * Keeps one lookup function from scene numbers to scene objects for the whole program; installing
 * another replaces it.
 */
#include "scenes/SceneAccess.h"

namespace tavrel {

namespace {
TSceneLookup& Installed() {
    static TSceneLookup lookup;
    return lookup;
}
} // namespace

void SetSceneLookup(TSceneLookup lookup) {
    Installed() = std::move(lookup);
}

TLcfScene* SceneObject(int id) {
    return Installed() ? Installed()(id) : nullptr;
}

} // namespace tavrel
