/*
 * Scans the map's character list linearly for a tile's occupants, and reaches the current map
 * through the shared Services() record.
 */
#include "world/WorldMapPort.h"

#include "platform/Errors.h"
#include "platform/GameServices.h"
#include "world/LGD_Character.h"

namespace tavrel {

TLcfgCharacter* IWorldMap::NextCharacterOn(int x, int y, int& cursor) {
    for (int i = cursor + 1; i < CharacterCount(); ++i) {
        TLcfgCharacter& character = CharacterAt(i);
        if (character.X == x && character.Y == y) {
            cursor = i;
            return &character;
        }
    }
    // Parked at the count, the cursor makes a repeated call return nullptr again unless the list
    // has grown.
    cursor = CharacterCount();
    return nullptr;
}

IWorldMap* CurrentWorldMap() {
    return Services().WorldMap;
}

IWorldMap& WorldMap() {
    if (!Services().WorldMap) AssertionFailure("WorldMapPort", __LINE__);
    return *Services().WorldMap;
}

} // namespace tavrel
