// Record numbers the demo's maps, events and database share.
#pragma once

namespace tavrel {

namespace DemoSwitch {
// Numbers start at 1 because a page plan reads switch 0 as "no condition". Count is set apart from
// the names: 10, though the last named switch is 5.
enum : int {
    TownChest = 1,
    FieldItem = 2,
    DungeonChest = 3,
    BossDefeated = 4,
    TalkedToElder = 5,
    Count = 10
};
}

namespace DemoItem {
enum : int {
    Potion = 1,
    Ether,
    Antidote,
    Elixir,
    Tent,
    Sword,
    Staff,
    Axe,
    Mace,
    Shield,
    Leather,
    Robe,
    Helmet,
    Ring,
    // Follows the last name, so it is 14; an item added after Ring must take over here.
    Count = Ring
};
}

namespace DemoTroop {
enum : int { Slimes = 1, Bats, WolfPack, Skeletons, Ghosts, Crabs, Serpent, Shrooms, Count = Shrooms };
}

namespace DemoAnimation {
enum : int { Slash = 1, Fire, Heal, Thunder, Impact, Count = Impact };
}

namespace DemoCommonEvent {
enum : int { Heal = 1, Count = 1 };
}

} // namespace tavrel
