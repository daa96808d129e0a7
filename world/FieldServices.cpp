/*
 * Default answers taken from the map's screen and the party record, plus the lookup of the
 * installed services. An installed class that does not override one of these methods still gets
 * the working version here.
 */
#include "world/FieldServices.h"

#include "party/LGD_PartyInfo.h"
#include "platform/GameServices.h"
#include "world/LGD_Screen.h"

namespace tavrel {

TLeaderLook IFieldServices::LeaderLook() {
    TLeaderLook look;
    // Only the presence is known here; the graphic name stays empty.
    look.Present = PartyInfo().PartySize() > 0;
    return look;
}

int IFieldServices::ShakeX() {
    return Screen().ShakeX;
}

int IFieldServices::ShakeY() {
    return Screen().ShakeY;
}

void IFieldServices::ScreenTone(int& red, int& green, int& blue, int& saturation) {
    const TLcfgScreen& screen = Screen();
    red = screen.ToneRedNow();
    green = screen.ToneGreenNow();
    blue = screen.ToneBlueNow();
    saturation = screen.ToneSaturationNow();
}

void IFieldServices::FlashScreen(int red, int green, int blue, int strength, int frames) {
    // The flash goes to the map's screen and is started in the FlashOnce mode.
    Screen().SetFlash(red, green, blue, strength, frames, FlashOnce);
}

int IFieldServices::MemberCount() {
    return PartyInfo().PartySize();
}

IFieldServices& FieldServices() {
    static IFieldServices defaults;
    return Services().Field ? *Services().Field : defaults;
}


} // namespace tavrel
