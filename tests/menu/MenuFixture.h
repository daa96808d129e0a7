// The menu scene on a small database of four actors, a few items and skills and the test system
// picture: keys tapped frame by frame, the window sounds and the menu's own sounds written down.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "gfx/VendelDraw.h"
#include "menu/LS_Menu.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/KeyState.h"
#include "platform/MultiInput.h"
#include "platform/Options.h"
#include "platform/TimerService.h"
#include "tests/party/ActorFixture.h"
#include "tests/ui/WindowFixture.h"

namespace tavrel::test {

// Runs the menu scene without a real window or real time, on a database built afresh for each
// test. A test opens the menu, taps keys and then looks at the recorded sounds, the actors or the
// party. Each tap goes through the shared key state, is picked up by the input update and reaches
// the scene in the same frame. Display, services, party and database are globals, so SetUp fills
// them and TearDown puts them back for the next test.
class TMenuEnvironment : public TTestEnvironment {
public:
    TMenuEnvironment() { Scene = MenuSceneId; }
    void PlayCursorSound() override { Sounds.push_back("cursor"); }
    void PlayDecisionSound() override { Sounds.push_back("decision"); }
    void PlayCancelSound() override { Sounds.push_back("cancel"); }
    void PlayBuzzerSound() override { Sounds.push_back("buzzer"); }
    std::vector<std::string> Sounds;
};

// Keeps the names of the sounds the scene plays itself, apart from the cursor, decision, cancel
// and buzzer sounds that land in the environment's list.
class TTestMenuScene : public TLcfMenuScene {
public:
    std::vector<std::string> Played;

protected:
    void PlaySound(const TLcfSound& sound) override { Played.push_back(sound.SoundName); }
};

// Ids of the fixture's database.
namespace MenuFix {
// The ids run on from 1 without gaps and ItemCount repeats the last one, 11. An item added at the
// end has to become the new value of ItemCount.
enum : int {
    Potion = 1, // 30 HP, one member
    Revive,     // revival only: lifts death, 20 HP
    Ether,      // 10 SP
    Cure,       // lifts state 2
    Tent,       // the whole party: 50% HP
    Sword,      // weapon, attack 10, for actor 1
    GreatSword, // weapon, attack 25, for actor 1
    Helmet,     // helmet, defence 5
    HealScroll, // skill item of HealAll, usable by actors 2 and 3
    Lever,      // switch item: switch 7
    GhostBook,  // skill book of a skill the database lacks
    ItemCount = GhostBook
};
enum : int { Heal = 1, HealAll, Firm, Percent, Return, Flee, SkillCount = Flee };
} // namespace MenuFix

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options().Encoding = "CP932";
        auto display = std::make_unique<TVendelDraw>();
        display->SetFrameRate(60);
        display->SetMaxLag(20);
        display->SetFast(true);
        display->Initialize(nullptr);
        SetDisplay(std::move(display));
        ResetServices();
        // Set after ResetServices, so the reset cannot undo it.
        Services().Windows = &Environment;
        KeyState().ReleaseAll();
        CreateInput();
        BuildDatabase();
        System().ActiveScene = SceneMenu;
        System().SaveAllowed = 1;
        System().MenuOptionFlag = 0;
        Actors().NewGame();
        PartyInfo().SetActorRoster(&Actors());
        // Actor 4 exists in the database but stays out of the party, which leaves tests someone to
        // add or to leave out.
        StartParty({1, 2, 3});
    }
    // Undoes SetUp while the fixture's members still exist: services are reset before Environment,
    // which they point to, is destroyed. The database is emptied before the actors start anew, so
    // they do not pick up this fixture's records again.
    void TearDown() override {
        DestroyInput();
        KeyState().ReleaseAll();
        SetDisplay(nullptr);
        ResetServices();
        PartyInfo().StartNewGame({}, 0);
        System().ActiveScene = SceneMap;
        System().MenuOptionFlag = 0;
        Database().ResetDatabase();
        Actors().NewGame();
    }

    void StartParty(std::initializer_list<int> ids) {
        std::vector<int> list(ids);
        PartyInfo().StartNewGame(list, 4);
    }

    // The curves ignore the level they are given, so an actor has the same values at level 1 and
    // level 50 and expected numbers need no level in them.
    static void SetCurves(TLcfPlayerItem& actor, int hp, int sp, int attack) {
        SetCurve(actor.ActorCurves, CurveMaxHp, [=](int) { return hp; });
        SetCurve(actor.ActorCurves, CurveMaxSp, [=](int) { return sp; });
        SetCurve(actor.ActorCurves, CurveAttack, [=](int) { return attack; });
        for (int c : {CurveDefence, CurveSpirit, CurveAgility})
            SetCurve(actor.ActorCurves, c, [](int) { return 20; });
    }

    void BuildDatabase() {
        TDEZEVEROVED& db = Database();
        db.ResetDatabase();
        TLcfVocabulary& words = db.Vocabulary;
        const std::pair<int, const char*> terms[] = {
            {106, "Items"},  {107, "Skills"}, {108, "Equip"}, {110, "Save"},   {112, "Quit"},
            {118, "Status"}, {119, "Row"},    {120, "Order"}, {121, "WaitOn"}, {122, "WaitOff"},
            {128, "L"},      {129, "H"},      {130, "S"},     {92, "Held"},    {131, "Cost"},
            {151, "End?"},   {152, "Title"},  {153, "Back"},  {126, "Fine"},   {123, "Level"},
            {132, "Atk"},    {133, "Def"},    {134, "Spi"},   {135, "Agi"},    {136, "Weapon"}};
        for (const auto& [id, text] : terms)
            words.SetTerm(id, text);
        db.System.MenuCommands = {MenuItem, MenuSkill, MenuEquipment, MenuSave, MenuStatus,
                                  MenuRow,  MenuOrder, MenuOption,    0};
        // Counted from the list, closing 0 included, so it is 9 here and follows when commands are
        // added or removed.
        db.System.MenuCommandCount = static_cast<std::int32_t>(db.System.MenuCommands.size());

        const char* names[] = {"Ann", "Bob", "Cid", "Dee"};
        for (int id = 1; id <= 4; ++id) {
            TLcfPlayerItem& actor = db.Actors.FindOrCreate(id);
            actor.ActorName = names[id - 1];
            // Gives levels 1, 2, 5 and 4, so ordering by level differs from ordering by id.
            actor.ActorInitialLevel = id == 3 ? 5 : id;
            actor.ActorFinalLevel = 50;
            SetCurves(actor, 100, 40, 10);
        }
        TLcfStatusItem& death = db.States.FindOrCreate(1);
        death.StateName = "Down";
        death.StatePriority = 100;
        death.StateRestriction = RestrictCannotAct;
        TLcfStatusItem& poison = db.States.FindOrCreate(2);
        poison.StateName = "Poison";
        poison.StatePriority = 50;
        poison.StatePersistence = 1;

        // Fills the fields the items share and returns the database record itself, so the caller
        // can add what is special to the item. A returned reference is used up before the next
        // record is created; Lever's second field is set through a fresh lookup.
        auto item = [&](int id, int type, const char* name,
                        std::initializer_list<int> actors) -> TLcfItemItem& {
            TLcfItemItem& r = db.Items.FindOrCreate(id);
            r.ItemType = static_cast<std::uint8_t>(type);
            r.ItemName = name;
            r.ItemDescription = std::string("About ") + name;
            r.ItemUses = type == ItemMedicine || type == ItemSpecial || type == ItemSwitchOn ? 1 : 0;
            SetMembers(r.ItemActorCount, r.ItemActors, actors, 4);
            return r;
        };
        item(MenuFix::Potion, ItemMedicine, "Potion", {1, 2, 3, 4}).ItemHp = 30;
        TLcfItemItem& revive = item(MenuFix::Revive, ItemMedicine, "Revive", {1, 2, 3, 4});
        revive.ItemReviveOnly = 1;
        revive.ItemHp = 20;
        SetMembers(revive.ItemStateCount, revive.ItemStates, {1}, 2);
        item(MenuFix::Ether, ItemMedicine, "Ether", {1, 2, 3, 4}).ItemSp = 10;
        TLcfItemItem& cure = item(MenuFix::Cure, ItemMedicine, "Cure", {1, 2, 3, 4});
        SetMembers(cure.ItemStateCount, cure.ItemStates, {2}, 2);
        TLcfItemItem& tent = item(MenuFix::Tent, ItemMedicine, "Tent", {1, 2, 3, 4});
        tent.ItemHpPercent = 50;
        tent.ItemScope = 1;
        item(MenuFix::Sword, ItemWeapon, "Sword", {1}).ItemAttack = 10;
        item(MenuFix::GreatSword, ItemWeapon, "Great", {1}).ItemAttack = 25;
        item(MenuFix::Helmet, ItemHelmet, "Helmet", {1, 2, 3, 4}).ItemDefence = 5;
        item(MenuFix::HealScroll, ItemSpecial, "Scroll", {2, 3}).ItemSkill = MenuFix::HealAll;
        item(MenuFix::Lever, ItemSwitchOn, "Lever", {1, 2, 3, 4}).ItemSwitch = 7;
        db.Items.GetById(MenuFix::Lever).ItemSwitchOnMap = 1;
        // Skill ids end at 6, so 40 names no record.
        item(MenuFix::GhostBook, ItemSkillBook, "Ghost", {1, 2, 3, 4}).ItemSkill = 40;

        // With variance and both attribute rates at 0, the effect rests on the base value alone,
        // such as 25 for Heal. A power of 0 also clears the HP flag, which keeps Return and Flee
        // from counting as healing. The cost is 5 SP unless the caller changes it, as Firm does
        // with 7.
        auto skill = [&](int id, const char* name, int scope, int power) -> TLcfSkillItem& {
            TLcfSkillItem& r = db.Skills.FindOrCreate(id);
            r.SkillName = name;
            r.SkillScope = static_cast<std::uint8_t>(scope);
            r.SkillBaseEffect = power;
            r.SkillAffectHp = power > 0 ? 1 : 0;
            r.SkillSuccessRate = 100;
            r.SkillVariance = 0;
            r.SkillPhysicalRate = r.SkillMagicalRate = 0;
            r.SkillSpCost = 5;
            r.SkillUsableOnMap = 1;
            return r;
        };
        skill(MenuFix::Heal, "Heal", 3, 25);
        skill(MenuFix::HealAll, "HealAll", 4, 15);
        skill(MenuFix::Firm, "Firm", 2, 10).SkillSpCost = 7;
        TLcfSkillItem& percent = skill(MenuFix::Percent, "Pct", 2, 10);
        // The flat cost of 5 from the helper stays in the record; this flag is what marks the
        // percentage as the cost.
        percent.SkillSpPercent = 1;
        percent.SkillSpCostPercent = 25;
        skill(MenuFix::Return, "Return", 4, 0).SkillType = SkillTeleport;
        skill(MenuFix::Flee, "Flee", 4, 0).SkillType = SkillEscape;
    }

    // One frame of the frame loop: time passes, input is taken, the scene steps while it is active.
    void Frame() {
        AdvanceVirtualTime(1000.0 / 60);
        Input().Update();
        // Once another scene is active, time and input still move on but the menu is no longer
        // stepped, so extra frames after closing it do no harm to a test.
        if (ActiveScene() == SceneMenu) Scene.Update();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Each tap takes two frames, one with the key down and one with it up. Without the second,
    // repeated taps would look like one held key. Three taps run six frames.
    void Tap(int vk, int times = 1) {
        for (int i = 0; i < times; ++i) {
            KeyState().SetKey(vk, true);
            Frame();
            KeyState().SetKey(vk, false);
            Frame();
        }
    }
    // Opens the menu (its first frame sets it up).
    void Open() {
        SetActiveScene(SceneMenu);
        Frame();
        // Drops what was recorded up to here, so LastSound reports only what the test itself
        // causes. The scene's own Played list is kept.
        Environment.Sounds.clear();
    }
    // Main screen: the cursor down to a row, then Decision.
    void Choose(int row) {
        // The row counts from where the cursor stands, so it equals the screen row only when the
        // cursor is at the top. Row 0 taps Decision alone, and row 2 takes six frames in all.
        Tap(Vk::Down, row);
        Tap(Vk::Return);
    }
    // Gives an empty string when nothing has sounded since the list was cleared, so a test can
    // also check for silence.
    std::string LastSound() const { return Environment.Sounds.empty() ? "" : Environment.Sounds.back(); }
    TLcfgPlayerItem& Actor(int id) { return Actors().ActorById(id); }

    // Declared first, so it is constructed before the environment and the scene and destroyed
    // after them.
    THeadlessTimerScope Timers;
    TMenuEnvironment Environment;
    TTestMenuScene Scene;
};

} // namespace tavrel::test
