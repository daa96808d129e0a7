// The scene the debug scene goes back to: the scene that opened it sets it (the map or a battle).
#pragma once

namespace tavrel {

int& DebugReturnScene();

} // namespace tavrel
