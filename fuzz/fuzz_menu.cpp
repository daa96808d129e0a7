// The main menu on a database whose commands, items, skills, states and actors come from the input,
// with a party, inventory and teleport list from it too, under key presses for a few hundred frames.
// After every frame: HP and SP within their ranges, item counts within a stack, the same members in the
// party (only their order may change). The game end's reset is a normal way out.
#include "data/LD_Database.h"
#include "gfx/LcfSystemGraphic.h"
#include "gfx/VendelDraw.h"
#include "menu/LS_Menu.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/PartyLinks.h"
#include "platform/GameServices.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/TimerService.h"
#include "ui/WindowEnvironment.h"
#include "world/LGD_Party.h"
#include "world/LGD_Teleport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace tavrel;

// The environment windows ask for their graphic and scene number. The scene stays MenuSceneId
// whatever ActiveScene holds, and the one graphic lives as long as the static object in the entry
// point.
class TFuzzEnvironment final : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override { return Graphic; }
    int CurrentScene() override { return MenuSceneId; }
    TLcfSystemGraphic Graphic;
};

// Teleport answers are read from the shared table at each call, so targets set after SetWorld
// still count. Map refreshes and leader graphic changes are swallowed.
class TFuzzWorld final : public IPartyWorld {
public:
    void RefreshMapEvents() override {}
    int KnownTeleportTargets() const override { return TeleportTable().Count(); }
    bool HasEscapeTarget() const override { return TeleportTable().EscapeTarget().TargetMap != 0; }
    bool PartyInVehicle() const override { return false; }
    void TakeLeaderGraphic() override {}
};

struct TReader {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
    // Past the end it returns 0 and leaves Pos alone, so a short input still builds a complete
    // world. The frame loop compares Pos with Size to know when to stop.
    int Byte() { return Pos < Size ? Data[Pos++] : 0; }
    // Gives 0 to limit - 1; limit must be positive, as zero would divide by zero.
    int Small(int limit) { return Byte() % limit; }
    // Mostly small values, now and then one at the edge of the int range.
    int Value() {
        // A kind below 200 gives -32 to 223, one from 200 to 229 a multiple of 97 up to 24735, and
        // the rest an int limit: 231 is odd and gives INT32_MAX, 232 gives INT32_MIN. Exhausted
        // input gives -32.
        const int kind = Byte();
        if (kind < 200) return Byte() - 32;
        if (kind < 230) return Byte() * 97;
        return kind & 1 ? INT32_MAX : INT32_MIN;
    }
    // The length is drawn too, from 0 to count, so a list can be shorter than the table it refers
    // to. With States_ + 2 it can also be longer: up to five flags for three states.
    std::vector<std::uint8_t> Flags(int count) {
        std::vector<std::uint8_t> flags(static_cast<std::size_t>(Small(count + 1)));
        for (auto& f : flags)
            f = static_cast<std::uint8_t>(Small(2));
        return flags;
    }
};

constexpr int Actors_ = 4, Items_ = 8, Skills_ = 6, States_ = 3;

void BuildDatabase(TReader& in) {
    TDEZEVEROVED& db = Database();
    // The database outlives a single input, so records of the previous run have to go before new
    // ones are made.
    db.ResetDatabase();
    const int commands = in.Small(10);
    db.System.MenuCommands.clear();
    for (int i = 0; i < commands; ++i)
        db.System.MenuCommands.push_back(static_cast<std::uint16_t>(in.Small(11)));
    // The count may disagree with the list; the database's accessor keeps to the list.
    db.System.MenuCommandCount = in.Small(12);
    db.System.EquipByClass = static_cast<std::uint8_t>(in.Small(2));
    for (int id = 1; id <= Actors_; ++id) {
        TLcfPlayerItem& actor = db.Actors.FindOrCreate(id);
        actor.ActorName = "A";
        // Both levels are drawn on their own from 1 to 99, so the initial level can lie above the
        // final one.
        actor.ActorInitialLevel = 1 + in.Small(99);
        actor.ActorFinalLevel = 1 + in.Small(99);
    }
    for (int id = 1; id <= States_; ++id) {
        TLcfStatusItem& state = db.States.FindOrCreate(id);
        state.StateName = "S";
        state.StatePriority = in.Small(100);
        state.StateRestriction = static_cast<std::uint8_t>(in.Small(4));
        state.StatePersistence = static_cast<std::uint8_t>(in.Small(2));
    }
    for (int id = 1; id <= Items_; ++id) {
        TLcfItemItem& item = db.Items.FindOrCreate(id);
        item.ItemName = "I";
        item.ItemType = static_cast<std::uint8_t>(in.Small(12));
        item.ItemScope = static_cast<std::uint8_t>(in.Small(3));
        item.ItemUses = in.Small(3);
        // True for one remainder in four. A zero byte counts as true, so exhausted input switches
        // this on.
        item.ItemUseSkill = static_cast<std::uint8_t>(in.Small(4) == 0);
        item.ItemHp = in.Value();
        item.ItemHpPercent = in.Value();
        item.ItemSp = in.Value();
        item.ItemSpPercent = in.Value();
        item.ItemReviveOnly = static_cast<std::uint8_t>(in.Small(2));
        item.ItemAttack = in.Value();
        item.ItemAgility = in.Value();
        item.ItemGainMaxHp = in.Value();
        item.ItemGainAttack = in.Value();
        // Gives 0 to 8 while the skills run from 1 to 6, so 0, 7 and 8 name no skill built here.
        item.ItemSkill = in.Small(Skills_ + 3);
        item.ItemSwitch = in.Value();
        item.ItemSwitchOnMap = static_cast<std::uint8_t>(in.Small(2));
        item.ItemCursed = static_cast<std::uint8_t>(in.Small(4) == 0);
        item.ItemHalfSpCost = static_cast<std::uint8_t>(in.Small(4) == 0);
        item.ItemStates = in.Flags(States_ + 2);
        // Taken from the list itself, so count and list agree here, unlike the menu command count
        // above.
        item.ItemStateCount = static_cast<std::int32_t>(item.ItemStates.size());
        item.ItemActors = in.Flags(Actors_);
        item.ItemActorCount = static_cast<std::int32_t>(item.ItemActors.size());
        item.ItemClasses = in.Flags(2);
        item.ItemClassCount = static_cast<std::int32_t>(item.ItemClasses.size());
    }
    for (int id = 1; id <= Skills_; ++id) {
        TLcfSkillItem& skill = db.Skills.FindOrCreate(id);
        skill.SkillName = "K";
        skill.SkillType = static_cast<std::uint8_t>(in.Small(6));
        skill.SkillScope = static_cast<std::uint8_t>(in.Small(6));
        skill.SkillSpCost = in.Value();
        skill.SkillSpPercent = in.Small(2);
        skill.SkillSpCostPercent = in.Value();
        skill.SkillBaseEffect = in.Value();
        skill.SkillVariance = in.Small(12);
        skill.SkillMagicalRate = in.Small(40);
        skill.SkillAffectHp = static_cast<std::uint8_t>(in.Small(2));
        skill.SkillAffectSp = static_cast<std::uint8_t>(in.Small(2));
        skill.SkillOption1 = in.Small(3);
        skill.SkillStates = in.Flags(States_ + 2);
        skill.SkillStateCount = static_cast<std::int32_t>(skill.SkillStates.size());
        skill.SkillSwitch = in.Value();
        skill.SkillUsableOnMap = static_cast<std::uint8_t>(in.Small(2));
        skill.SkillAnimation = in.Small(3);
    }
}

// Aborts by hand because assert would vanish in a build with NDEBUG, and the fuzzer reports an
// abort as a crash.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Sorting makes a changed party order compare equal, while a lost, added or doubled member still
// shows because duplicates are kept.
std::vector<int> SortedMembers() {
    std::vector<int> ids;
    for (int i = 0; i < PartyInfo().PartySize(); ++i)
        ids.push_back(PartyInfo().MemberIdAt(i));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Covers every actor in the table, not just the party, since an effect could reach one outside it.
void CheckState(const std::vector<int>& members) {
    Check(SortedMembers() == members);
    for (int id = 1; id <= Actors_; ++id) {
        const TLcfgPlayerItem& actor = Actors().ActorById(id);
        // The upper bound never drops below 1, so an actor with a maximum of 0 may still hold 1
        // HP. For SP the floor of the bound is 0.
        Check(actor.Hp >= 0 && actor.Hp <= std::max(1, actor.MaxHp()));
        Check(actor.Sp >= 0 && actor.Sp <= std::max(0, actor.MaxSp()));
    }
    for (int i = 0; i < PartyInfo().ItemKindCount(); ++i)
        Check(PartyInfo().ItemCountAt(i) >= 0 && PartyInfo().ItemCountAt(i) <= MaxItemStack);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Constructed before the other statics here, so it is destroyed after them.
    static THeadlessTimerScope timers;
    static TFuzzEnvironment environment;
    static TFuzzWorld world;
    // The initialiser of a static runs once, so display and input are made for the first input and
    // kept for all later ones.
    static bool ready = [] {
        Options().Encoding = "CP932";
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        CreateInput();
        return true;
    }();
    (void)ready;
    // The reset goes before the window pointer is set, so that the pointer set here is the one
    // that stays.
    ResetServices();
    Services().Windows = &environment;
    KeyState().ReleaseAll();

    // One reader serves the whole run: the database takes its bytes first, then the party, items
    // and teleports, and what is left becomes key presses.
    TReader in{data, size};
    BuildDatabase(in);
    System().ActiveScene = SceneMenu;
    System().SaveAllowed = static_cast<std::uint8_t>(in.Small(2));
    System().TeleportAllowed = System().EscapeAllowed = 1;
    Actors().NewGame();
    PartyInfo().SetActorRoster(&Actors());
    PartyInfo().SetWorld(&world);
    std::vector<int> start;
    // Zero to four picks from ids 1 to 5, so the same id can come up twice.
    for (int i = in.Small(5); i > 0; --i)
        start.push_back(1 + in.Small(Actors_ + 1)); // an id past the actors is left out
    PartyInfo().StartNewGame(start, Actors_);
    for (int id = 1; id <= Actors_; ++id) {
        TLcfgPlayerItem& actor = Actors().ActorById(id);
        // About one actor in three starts at 0 HP. The cap at MaxHp keeps the start within the
        // range CheckState demands after the first frame.
        actor.Hp = std::min(actor.MaxHp(), in.Small(3) == 0 ? 0 : in.Byte());
        actor.Row = in.Small(2);
        actor.LockEquipment = static_cast<std::uint8_t>(in.Small(4) == 0);
        if (in.Small(3) == 0) actor.AddState(1 + in.Small(States_));
        // Up to three skills with ids 1 to 8, of which 7 and 8 have no record.
        for (int k = in.Small(4); k > 0; --k)
            actor.LearnSkill(1 + in.Small(Skills_ + 2));
    }
    // Up to seven gains of one to three pieces. Ids 9 and 10 have no item record.
    for (int k = in.Small(8); k > 0; --k)
        PartyInfo().GainItem(1 + in.Small(Items_ + 2), 1 + in.Small(3));
    // The table is shared between runs and would otherwise keep targets of the previous input.
    TeleportTable().Clear();
    for (int k = in.Small(4); k > 0; --k)
        TeleportTable().SetTarget(1 + in.Small(5), in.Small(20), in.Small(20), in.Small(2) != 0, in.Value());
    // 0 means no escape target, which is how HasEscapeTarget reads it.
    TeleportTable().EscapeTarget().TargetMap = in.Small(3);

    // Taken once the party is set up and before the first frame; every later check compares with
    // this list.
    const std::vector<int> members = SortedMembers();
    TLcfMenuScene scene;
    static constexpr int Keys[] = {Vk::Up, Vk::Down, Vk::Left, Vk::Right, Vk::Return, Vk::Escape};
    // Each pass takes one byte for its key, so 50 bytes left after the set-up give 50 frames, and
    // none left gives no frame at all.
    for (int frame = 0; frame < 400 && in.Pos < in.Size; ++frame) {
        const int key = Keys[in.Small(6)];
        // The key is held for just one input update. Releasing it right after leaves the scene to
        // act on the state Input has already taken.
        KeyState().SetKey(key, true);
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        KeyState().ReleaseAll();
        // A menu choice may have switched scenes; going back keeps the remaining frames on the
        // menu.
        if (ActiveScene() != SceneMenu) SetActiveScene(SceneMenu);
        // A reset cuts short only this update; the scene is still drawn and the state checked
        // afterwards.
        try {
            scene.Update();
        } catch (const EVendelDrawReset&) {
            // The game end goes back to the title.
        }
        scene.Draw();
        CheckState(members);
        // A second tick with no key held lets Input see the release, so the same key drawn twice
        // in a row counts as two presses.
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
    }
    // From here on the process-wide state is put back, so that the next input does not depend on
    // this one. The scene goes first, while party, world and database are still in place.
    scene.Reset();
    PartyInfo().SetWorld(nullptr);
    PartyInfo().StartNewGame({}, 0);
    TeleportTable().Clear();
    PlayerCharacter().SetPosition(0, 0, 0);
    System().ActiveScene = SceneMap;
    // The actors are renewed after the database is emptied, so they do not keep values from the
    // records of this input.
    Database().ResetDatabase();
    Actors().NewGame();
    return 0;
}
