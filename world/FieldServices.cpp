/*
 * Routes field queries to an installed object or to a default one that asks PartyInfo about the
 * party, and opens the save scene through a separately installed function.
 */
#include "world/FieldServices.h"

#include "party/LGD_PartyInfo.h"

#include <utility>

namespace tavrel {

namespace {
IFieldServices* Current = nullptr;

std::function<void()>& SaveSceneOpener() {
    static std::function<void()> opener;
    return opener;
}
} // namespace

TLeaderLook IFieldServices::LeaderLook() {
    // Only Present is filled in; the graphic name stays empty.
    TLeaderLook look;
    look.Present = PartyInfo().PartySize() > 0;
    return look;
}

int IFieldServices::MemberCount() {
    return PartyInfo().PartySize();
}

IFieldServices& FieldServices() {
    static IFieldServices defaults;
    return Current ? *Current : defaults;
}

void SetFieldServices(IFieldServices* services) {
    Current = services;
}

void SetSaveSceneOpener(std::function<void()> opener) {
    SaveSceneOpener() = std::move(opener);
}

void OpenSaveScene() {
    // Calling an empty std::function throws, hence the test.
    if (SaveSceneOpener()) SaveSceneOpener()();
}

} // namespace tavrel
