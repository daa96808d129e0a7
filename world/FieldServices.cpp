#include "world/FieldServices.h"

#include "party/LGD_PartyInfo.h"
#include "platform/GameServices.h"

namespace tavrel {

TLeaderLook IFieldServices::LeaderLook() {
    TLeaderLook look;
    look.Present = PartyInfo().PartySize() > 0;
    return look;
}

int IFieldServices::MemberCount() {
    return PartyInfo().PartySize();
}

IFieldServices& FieldServices() {
    static IFieldServices defaults;
    return Services().Field ? *Services().Field : defaults;
}

void OpenSaveScene() {
    if (Services().OpenSaveScene) Services().OpenSaveScene();
}

} // namespace tavrel
