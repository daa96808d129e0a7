#include "world/WorldMapPort.h"

#include "platform/Errors.h"

namespace tavrel {

namespace {
IWorldMap* Current = nullptr;
}

IWorldMap* CurrentWorldMap() {
    return Current;
}

IWorldMap& WorldMap() {
    if (!Current) AssertionFailure("WorldMapPort", __LINE__);
    return *Current;
}

void SetWorldMap(IWorldMap* map) {
    Current = map;
}

} // namespace tavrel
