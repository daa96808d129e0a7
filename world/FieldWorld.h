// The map world as the player, the party record and the scene base see it: the runtime map, its events
// and the player's position, installed once at start-up.
#pragma once

namespace tavrel {

// Makes the runtime map the one characters stand on and answers the player's and the party's questions
// about events, the leader's look and vehicles from it.
void WireFieldWorld();

} // namespace tavrel
