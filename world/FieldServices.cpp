#include "world/FieldServices.h"

#include "party/LGD_PartyInfo.h"

namespace tavrel {

namespace {
IFieldServices* Current = nullptr;
}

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
    return Current ? *Current : defaults;
}

void SetFieldServices(IFieldServices* services) {
    Current = services;
}

} // namespace tavrel
