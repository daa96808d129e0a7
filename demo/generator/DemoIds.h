// Record numbers the demo's maps, events and database share.
#pragma once

namespace tavrel {

namespace DemoSwitch {
enum : int {
    TownChest = 1,
    FieldItem = 2,
    DungeonChest = 3,
    BossDefeated = 4,
    TalkedToElder = 5,
    IntroSeen = 6,
    // The conversations.
    HerbsPromised = 11,
    HerbsRefused = 12,
    ElderDoorOpen = 13,
    // The guest rooms above the inn.
    GuestChest = 14,
    SwordGiven = 15,
    CompanionJoined = 16,
    StatueUsed = 17,
    Count = 20
};
}

namespace DemoVariable {
enum : int {
    Steps = 1,
    Clock = 2,        // seconds since the new game, counted by a parallel common event
    GuardTalks = 3,   // how often the guard was spoken to; his page changes at 2
    WellSplashes = 4, // counted by the well's parallel page
    // The elder's lock: the code he tells, and what the dials were set to.
    DoorCode = 11,
    DoorDial = 12,
    SongsSung = 13, // Lira's songs in the serpent's battles
    Count = 20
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
    SilverSword,
    Count = SilverSword
};
}

namespace DemoTroop {
enum : int { Slimes = 1, Bats, WolfPack, Skeletons, Ghosts, Crabs, Serpent, Shrooms, Count = Shrooms };
}

namespace DemoActor {
enum : int { Aren = 1, Lira, Borys, Mira };
}

// Battle commands beyond the five every actor has.
namespace DemoCommand {
enum : int { Song = 6 };
}

namespace DemoAnimation {
enum : int { Slash = 1, Fire, Heal, Thunder, Impact, Count = Impact };
}

namespace DemoCommonEvent {
enum : int { Heal = 1, Clock = 2, Count = 2 };
}

} // namespace tavrel
