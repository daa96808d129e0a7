// The scene objects by number, for scenes that run another scene's fade (the title fading in
// the map after a new game). The program installs the lookup when it makes its scenes.
#pragma once

#include <functional>

#include "gfx/LcfScene.h"

namespace tavrel {

using TSceneLookup = std::function<TLcfScene*(int id)>;
void SetSceneLookup(TSceneLookup lookup);
// nullptr when no lookup is installed or the number has no scene.
TLcfScene* SceneObject(int id);

} // namespace tavrel
