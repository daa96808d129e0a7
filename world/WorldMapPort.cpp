/*
 * Searches a map's characters by tile and keeps the one current-map pointer that SetWorldMap
 * replaces and both getters read.
 */
#include "world/WorldMapPort.h"

#include "platform/Errors.h"
#include "world/LGD_Character.h"

namespace tavrel {

namespace {
IWorldMap* Current = nullptr;
}

TLcfgCharacter* IWorldMap::NextCharacterOn(int x, int y, int& cursor) {
    for (int i = cursor + 1; i < CharacterCount(); ++i) {
        TLcfgCharacter& character = CharacterAt(i);
        if (character.X == x && character.Y == y) {
            cursor = i;
            return &character;
        }
    }
    // Past the last index, so a repeated call returns nullptr without rescanning the tail.
    cursor = CharacterCount();
    return nullptr;
}

IWorldMap* CurrentWorldMap() {
    return Current;
}

IWorldMap& WorldMap() {
    if (!Current) AssertionFailure("WorldMapPort", __LINE__);
    return *Current;
}

// The previous map is not deleted; null makes WorldMap() assert.
void SetWorldMap(IWorldMap* map) {
    Current = map;
}

} // namespace tavrel
