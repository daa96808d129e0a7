/*
 * Keeps one shared, changeable scene number that starts as the map.
 */
#include "party/DebugReturn.h"

#include "gfx/LcfScene.h"

namespace tavrel {

int& DebugReturnScene() {
    static int scene = SceneMap;
    return scene;
}

} // namespace tavrel
