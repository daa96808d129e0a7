// The heroes' battlers (BattleCharSet pictures: twelve pose rows of three 48 by 48 frames, in the order of
// a battler set's named poses) and the weapons swung in their attacks (BattleWeapon, one row a weapon).
#pragma once

#include "demo/generator/DemoCanvas.h"

namespace tavrel {

// Rows of a hero's battler picture, one per pose of the set.
constexpr int HeroBattlerRows = 12;
// 144 by 576, for hero 0..3 of HeroLooks().
TDemoCanvas DrawHeroBattler(int hero);

// Rows of the weapon picture.
enum TDemoWeaponRow : int { WeaponRowSword, WeaponRowStaff, WeaponRowAxe, WeaponRowMace, WeaponRows };
// 144 by 192.
TDemoCanvas DrawBattleWeapons();

} // namespace tavrel
