/*
 * Fills the battle side of the demo database, from actors and skills to troops, animations and
 * battle commands. Apart from States, each filler keeps a short local list, sizes its table and
 * copies row i into id i + 1, so the order of the rows decides the ids. The tables refer to one
 * another by those ids, and a row inserted in the middle shifts every later reference.
 * FillDemoBattleTables runs the fillers in order; BattlerSets comes after the actors, skills and
 * items because it reads or extends their rows.
 */
#include "data/map/CommandCodes.h"
#include "demo/generator/BattlerArt.h"
#include "demo/generator/DemoDatabase.h"
#include "demo/generator/DemoIds.h"
#include "demo/generator/ScriptBuilder.h"

#include <cmath>

namespace tavrel {

namespace {

// These counts are also the lengths of the membership lists made by Members, so an actor, state or
// attribute added beyond them needs its count raised first.
constexpr int ActorCount = 4;
constexpr int StateCount = 4;
constexpr int AttribCount = 5;

// Fills all six curves for levels 1 to 99 from a starting value, a gain per level and a term that
// grows with the square of the level. For Aren's maximum HP (base 48, growth 12), level 1 gives 48
// and level 50 gives 48 + 588 + 416 = 1052.
void Curves(TParamCurves& curves, std::array<int, 6> base, std::array<int, 6> growth) {
    for (int c = 0; c < CurveCount; ++c)
        for (int level = 1; level <= CurveLevels; ++level) {
            // Curves 0 and 1 are maximum HP and SP, which may reach 9999; the other four stop at
            // 999. The same test picks the divisor of the square term, 6 or 40, so HP and SP climb
            // faster.
            const int limit = c < 2 ? 9999 : 999;
            const int value = base[static_cast<std::size_t>(c)] +
                              growth[static_cast<std::size_t>(c)] * (level - 1) +
                              (level * level) / (c < 2 ? 6 : 40);
            // The value is held between 1 and the limit before the cast, so it fits 16 bits and a
            // negative sum cannot wrap round. Attack, curve 2, starts at element 198.
            curves[static_cast<std::size_t>(c * CurveLevels + level - 1)] =
                static_cast<std::uint16_t>(std::min(limit, std::max(1, value)));
        }
}

// Turns 1-based ids into a list of flags: {2} with a count of 4 gives 0, 1, 0, 0. Each id must lie
// between 1 and count, since it is used as an index without a check; an id given twice does no
// harm.
std::vector<std::uint8_t> Members(std::initializer_list<int> ids, int count) {
    std::vector<std::uint8_t> list(static_cast<std::size_t>(count), 0);
    for (int id : ids)
        list[static_cast<std::size_t>(id - 1)] = 1;
    return list;
}

void Actors(TLcfPlayer& actors) {
    // Index picks the hero's cell on both the walking sheet and the face sheet, and Class is an id
    // from Classes. Equipment is ordered weapon, shield, armour, helmet, accessory, with 0 for an
    // empty slot. Learning holds pairs of level and skill id, not necessarily sorted by level.
    struct TActor {
        const char* Name;
        const char* Title;
        int Index;
        int Class;
        std::array<int, 6> Base, Growth;
        std::array<int, 5> Equipment;
        std::vector<std::pair<int, int>> Learning;
    };
    const TActor list[] = {
        {"Aren",
         "Rycerz",
         0,
         1,
         {48, 8, 14, 12, 8, 10},
         {12, 2, 3, 3, 1, 2},
         {DemoItem::Sword, DemoItem::Shield, DemoItem::Leather, 0, 0},
         {{1, 1}, {5, 9}}},
        {"Lira",
         "Magini",
         1,
         2,
         {30, 24, 7, 7, 16, 11},
         {7, 5, 1, 1, 4, 2},
         {DemoItem::Staff, 0, DemoItem::Robe, 0, DemoItem::Ring},
         {{1, 2}, {3, 3}, {1, 6}}},
        {"Borys",
         "Wojownik",
         2,
         3,
         {56, 4, 16, 10, 5, 8},
         {14, 1, 4, 2, 1, 1},
         {DemoItem::Axe, 0, DemoItem::Leather, DemoItem::Helmet, 0},
         {{1, 1}, {4, 9}}},
        {"Mira",
         "Kaplanka",
         3,
         4,
         {36, 20, 8, 9, 14, 10},
         {8, 4, 1, 2, 3, 2},
         {DemoItem::Mace, DemoItem::Shield, DemoItem::Robe, 0, 0},
         {{1, 4}, {1, 8}, {4, 5}, {6, 7}}},
    };
    // The rows have to exist before GetById is asked for them, which is why every table and nested
    // list filled by a counted loop like this is resized first.
    actors.Resize(ActorCount);
    for (int i = 0; i < ActorCount; ++i) {
        const TActor& a = list[i];
        auto& r = actors.GetById(i + 1);
        r.ActorName = a.Name;
        r.ActorTitle = a.Title;
        r.ActorCharSet = "Heroes";
        r.ActorCharIndex = a.Index;
        r.ActorFaceSet = "Faces";
        r.ActorFaceIndex = a.Index;
        r.ActorInitialLevel = 1;
        // The level stops at 50, yet Curves has filled all 99 levels, so raising this limit needs
        // no new curve data.
        r.ActorFinalLevel = 50;
        r.ActorClass = a.Class;
        Curves(r.ActorCurves, a.Base, a.Growth);
        for (int s = 0; s < 5; ++s)
            r.ActorInitialEquipment[static_cast<std::size_t>(s)] =
                static_cast<std::uint16_t>(a.Equipment[static_cast<std::size_t>(s)]);
        r.ActorUnarmedAnimation = DemoAnimation::Impact;
        // The set with this id is made later by BattlerSets, whose list of names must keep the
        // same hero order.
        r.ActorBattlerAnimation = i + 1;
        // The party stands on a slanting line, from (240, 70) for the first actor to (288, 142)
        // for the fourth.
        r.ActorBattleX = 240 + 16 * i;
        r.ActorBattleY = 70 + 24 * i;
        // The numbers are ids of the commands listed in BattleSettings, from 1 for the attack to 5
        // for escape; -1 leaves a slot empty.
        r.ActorBattleCommands = {1, 2, 3, 4, 5, -1, -1};
        // Lira also sings: a special command, which the sea serpent's pages answer.
        if (i + 1 == DemoActor::Lira) r.ActorBattleCommands = {1, 2, 3, 4, 5, DemoCommand::Song, -1};
        r.ActorLearning.Resize(static_cast<int>(a.Learning.size()));
        for (std::size_t k = 0; k < a.Learning.size(); ++k) {
            auto& learn = r.ActorLearning.GetById(static_cast<int>(k) + 1);
            // The pair {5, 9} in Aren's list teaches skill 9, the whirling blow, at level 5.
            learn.LearnLevel = a.Learning[k].first;
            learn.LearnSkill = a.Learning[k].second;
        }
    }
}

// The four classes share one set of curves and one command list and differ in name and battler
// set. Their order must agree with the Class numbers 1 to 4 in Actors.
void Classes(TLcfJob& classes) {
    const char* names[] = {"Rycerz", "Mag", "Wojownik", "Kaplan"};
    classes.Resize(4);
    for (int i = 0; i < 4; ++i) {
        auto& c = classes.GetById(i + 1);
        c.ClassName = names[i];
        // Attack here, for instance, is 12 at level 1 and 12 + 18 + 2 = 32 at level 10, the square
        // term being cut to a whole number.
        Curves(c.ClassCurves, {40, 10, 12, 10, 10, 10}, {10, 3, 2, 2, 2, 2});
        c.ClassBattleCommands = {1, 2, 3, 4, 5, -1, -1};
        c.ClassBattlerAnimation = i + 1;
    }
}

void Skills(TLcfSkill& skills) {
    // In the rows below, Scope 0 goes with one foe, 1 with all foes, 3 with one ally and 4 with
    // the whole party. Attrib is a 1-based attribute id, or 0 for a skill without one. The
    // messages are verb phrases with a leading space, so that they can follow a name.
    struct TSkill {
        const char* Name;
        const char* Description;
        const char* Message;
        int Type, Cost, Scope, Animation, Power, Physical, Magical, Attrib;
        bool Map;
        const char* Sound;
    };
    // Actors and Monsters name these skills by bare row number, such as 3 for the serpent's
    // thunder, so new skills belong at the end.
    const TSkill list[] = {
        {"Cios", "Potezne uderzenie w jednego wroga.", " wykonuje potezny cios!", 0, 3, 0,
         DemoAnimation::Slash, 20, 2, 0, 1, false, "Attack"},
        {"Ogien", "Plomienie spalaja jednego wroga.", " rzuca zaklecie Ogien!", 0, 4, 0, DemoAnimation::Fire,
         30, 0, 4, 2, false, "Fire"},
        {"Piorun", "Blyskawica razi wszystkich wrogow.", " przywoluje Piorun!", 0, 9, 1,
         DemoAnimation::Thunder, 35, 0, 5, 4, false, "Thunder"},
        {"Leczenie", "Leczy rany jednego sojusznika.", " rzuca Leczenie!", 0, 3, 3, DemoAnimation::Heal, 40,
         0, 3, 0, true, "Heal"},
        {"Uzdrowienie", "Leczy cala druzyne.", " rzuca Uzdrowienie!", 0, 10, 4, DemoAnimation::Heal, 60, 0, 4,
         0, true, "Heal"},
        {"Ucieczka", "Wyprowadza druzyne z walki.", " otwiera przejscie!", 2, 2, 4, 0, 0, 0, 0, 0, false,
         "Escape"},
        {"Powrot", "Przenosi druzyne w bezpieczne miejsce.", " znika w blysku!", 1, 5, 4, 0, 0, 0, 0, 0, true,
         "Save"},
        {"Odtrutka", "Usuwa trucizne.", " oczyszcza krew!", 0, 2, 3, DemoAnimation::Heal, 0, 0, 0, 0, true,
         "Heal"},
        {"Wir", "Cios wirujacym ostrzem we wszystkich.", " wiruje z ostrzem!", 0, 6, 1, DemoAnimation::Slash,
         18, 3, 0, 1, false, "Attack"},
    };
    skills.Resize(static_cast<int>(std::size(list)));
    for (std::size_t i = 0; i < std::size(list); ++i) {
        const TSkill& s = list[i];
        auto& r = skills.GetById(static_cast<int>(i) + 1);
        r.SkillName = s.Name;
        r.SkillDescription = s.Description;
        r.SkillUseMessage1 = s.Message;
        r.SkillType = static_cast<std::uint8_t>(s.Type);
        r.SkillSpCost = s.Cost;
        r.SkillScope = static_cast<std::uint8_t>(s.Scope);
        r.SkillAnimation = s.Animation;
        r.SkillBaseEffect = s.Power;
        r.SkillPhysicalRate = s.Physical;
        r.SkillMagicalRate = s.Magical;
        r.SkillVariance = 4;
        r.SkillSuccessRate = 100;
        // The skills for escape, return and curing poison have no power, and so are kept from
        // touching HP at all.
        r.SkillAffectHp = s.Power > 0 ? 1 : 0;
        r.SkillUsableOnMap = s.Map ? 1 : 0;
        r.SkillSound.SoundName = s.Sound;
        // An attribute of 0 must not reach Members, which would turn it into an index before the
        // start of the list.
        if (s.Attrib) {
            r.SkillAttribs = Members({s.Attrib}, AttribCount);
            // The stored count has to equal the length of the list beside it, so both come from
            // the same constant.
            r.SkillAttribCount = AttribCount;
        }
        // The cure is tied to the skill's name: renaming the row without changing this text would
        // silently drop it. The name is wrapped in a string because comparing two character
        // pointers would compare addresses. State 2 is the poison of States.
        if (std::string(s.Name) == "Odtrutka") {
            r.SkillStates = Members({2}, StateCount);
            r.SkillStateCount = StateCount;
        }
    }
}

void Items(TLcfItem& items) {
    // The arrays behind the Actors lists live exactly as long as the local table they initialise.
    // A TItem copied out of this function would be left with a list pointing at nothing.
    struct TItem {
        const char* Name;
        const char* Description;
        int Type, Price, Attack, Defence, Spirit, Agility, Hp, Sp, Scope, Animation;
        std::initializer_list<int> Actors;
    };
    // Row order has to match the DemoItem constants, because Actors, Monsters and BattlerSets
    // reach these items through them. Equipment leaves Hp and Sp at 0, and medicine leaves the
    // four battle bonuses at 0.
    const TItem list[] = {
        {"Mikstura", "Przywraca 50 PZ.", ItemMedicine, 20, 0, 0, 0, 0, 50, 0, 0, 0, {1, 2, 3, 4}},
        {"Eter", "Przywraca 20 PM.", ItemMedicine, 60, 0, 0, 0, 0, 0, 20, 0, 0, {1, 2, 3, 4}},
        {"Antidotum", "Leczy zatrucie.", ItemMedicine, 15, 0, 0, 0, 0, 0, 0, 0, 0, {1, 2, 3, 4}},
        {"Eliksir",
         "Przywraca wszystkie sily.",
         ItemMedicine,
         500,
         0,
         0,
         0,
         0,
         9999,
         999,
         0,
         0,
         {1, 2, 3, 4}},
        {"Namiot", "Odpoczynek dla druzyny.", ItemMedicine, 100, 0, 0, 0, 0, 100, 50, 1, 0, {1, 2, 3, 4}},
        {"Miecz", "Prosty stalowy miecz.", ItemWeapon, 120, 12, 0, 0, 0, 0, 0, 0, DemoAnimation::Slash, {1}},
        {"Kostur",
         "Kostur z debowego drewna.",
         ItemWeapon,
         80,
         5,
         0,
         6,
         0,
         0,
         0,
         0,
         DemoAnimation::Impact,
         {2, 4}},
        {"Topor", "Ciezki topor bojowy.", ItemWeapon, 150, 16, 0, 0, -2, 0, 0, 0, DemoAnimation::Slash, {3}},
        {"Buzdygan", "Buzdygan z brazu.", ItemWeapon, 100, 9, 0, 2, 0, 0, 0, 0, DemoAnimation::Impact, {4}},
        {"Tarcza", "Drewniana tarcza.", ItemShield, 60, 0, 6, 0, 0, 0, 0, 0, 0, {1, 4}},
        {"Skorzana zbroja", "Zbroja z garbowanej skory.", ItemArmour, 90, 0, 8, 0, 0, 0, 0, 0, 0, {1, 3}},
        {"Szata", "Szata tkana zakleciami.", ItemArmour, 70, 0, 4, 4, 0, 0, 0, 0, 0, {2, 4}},
        {"Helm", "Zelazny helm.", ItemHelmet, 80, 0, 5, 0, 0, 0, 0, 0, 0, {1, 3}},
        {"Pierscien", "Pierscien zwinnosci.", ItemAccessory, 200, 0, 0, 0, 6, 0, 0, 0, 0, {1, 2, 3, 4}},
        {"Srebrny miecz",
         "Dar kowala z Przystani.",
         ItemWeapon,
         400,
         20,
         0,
         2,
         0,
         0,
         0,
         0,
         DemoAnimation::Slash,
         {1}},
    };
    items.Resize(static_cast<int>(std::size(list)));
    for (std::size_t i = 0; i < std::size(list); ++i) {
        const TItem& t = list[i];
        auto& r = items.GetById(static_cast<int>(i) + 1);
        r.ItemName = t.Name;
        r.ItemDescription = t.Description;
        r.ItemType = static_cast<std::uint8_t>(t.Type);
        r.ItemPrice = t.Price;
        r.ItemAttack = t.Attack;
        r.ItemDefence = t.Defence;
        r.ItemSpirit = t.Spirit;
        r.ItemAgility = t.Agility;
        // The elixir's 9999 HP and 999 SP refill any hero at the top level of 50: by the curves in
        // Actors, the highest values there are Borys's 1158 HP and Lira's 685 SP.
        r.ItemHp = t.Hp;
        r.ItemSp = t.Sp;
        r.ItemScope = static_cast<std::uint8_t>(t.Scope);
        r.ItemAnimation = t.Animation;
        r.ItemHitRate = 95;
        // One use is given to medicine alone; weapons, armour and the other gear get 0.
        r.ItemUses = t.Type == ItemMedicine ? 1 : 0;
        // The staff's {2, 4} becomes 0, 1, 0, 1: Lira and Mira may use it, Aren and Borys may not.
        r.ItemActors = Members(t.Actors, ActorCount);
        r.ItemActorCount = ActorCount;
        // As with the matching skill, the name decides which item cures state 2, so the text here
        // and in the list must change together.
        if (std::string(t.Name) == "Antidotum") {
            r.ItemStates = Members({2}, StateCount);
            r.ItemStateCount = StateCount;
        }
    }
}

// Fields not set here keep the values their rows were given on creation, so each state names just
// what makes it different. The ids are fixed by use: 1 is the death state and 2 is what the
// antidote skill and item cure.
void States(TLcfStatus& states) {
    states.Resize(StateCount);
    // Only texts are set, because the reset of row 1 already supplies the death state's colour,
    // priority, persistence and inability to act.
    auto& death = states.GetById(1);
    death.StateName = "Nieprzytomny";
    death.StateMessage1 = " pada nieprzytomny!";
    death.StateMessage2 = " pada!";
    auto& poison = states.GetById(2);
    poison.StateName = "Trucizna";
    poison.StatePersistence = 1;
    poison.StateColor = 6;
    // The priorities decide which condition is shown when several are held: sleep at 60 hides rage
    // at 50, which hides poison at 40, and the death state's 100 stands above them all.
    poison.StatePriority = 40;
    poison.StateHpPercent = 5;
    // On the map the HP change is 1 point every fourth step, so 100 steps make 25 points.
    poison.StateMapHpSteps = 4;
    poison.StateMapHpAmount = 1;
    poison.StateMessage1 = " zostaje otruty!";
    poison.StateMessage2 = " zostaje otruty!";
    poison.StateMessage4 = " cierpi od trucizny.";
    poison.StateMessage5 = " nie jest juz otruty.";
    auto& sleep = states.GetById(3);
    sleep.StateName = "Sen";
    sleep.StateRestriction = RestrictCannotAct;
    sleep.StateColor = 4;
    sleep.StatePriority = 60;
    sleep.StateHoldTurns = 1;
    sleep.StateRecoveryChance = 50;
    // A chance of 100 means that damage always wakes the sleeper; without damage, each turn's
    // chance is 50 percent.
    sleep.StateDamageRecovery = 100;
    sleep.StateMessage1 = " zasypia!";
    sleep.StateMessage2 = " zasypia!";
    sleep.StateMessage3 = " spi.";
    sleep.StateMessage5 = " budzi sie.";
    auto& rage = states.GetById(4);
    rage.StateName = "Szal";
    rage.StateRestriction = RestrictAttackEnemies;
    rage.StateColor = 2;
    rage.StatePriority = 50;
    rage.StateHoldTurns = 2;
    rage.StateRecoveryChance = 40;
    // A change of 1 doubles the parameters marked as affected. Attack is the one marked here, so
    // defence, spirit and agility keep their values.
    rage.StateParamChange = 1;
    rage.StateAffectsAttack = 1;
    rage.StateMessage1 = " wpada w szal!";
    rage.StateMessage5 = " uspokaja sie.";
}

void Monsters(TLcfMonster& monsters) {
    // Drop is an item id and Skill a skill id, and 0 in either means none. The loop below tests
    // both for 0 to decide on the drop chance and the second action.
    struct TMonster {
        const char* Name;
        const char* Graphic;
        int Hp, Sp, Attack, Defence, Spirit, Agility, Exp, Gold, Drop, Skill;
        bool Floats;
    };
    const TMonster list[] = {
        {"Szlam", "Slime", 24, 0, 9, 5, 4, 6, 4, 6, DemoItem::Potion, 0, false},
        {"Nietoperz", "Bat", 18, 6, 10, 3, 6, 14, 5, 5, 0, 0, true},
        {"Wilk", "Wolf", 40, 0, 15, 7, 4, 12, 9, 10, 0, 1, false},
        {"Szkielet", "Skeleton", 55, 0, 18, 12, 5, 8, 14, 16, DemoItem::Antidote, 1, false},
        {"Krab", "Crab", 45, 0, 14, 18, 4, 5, 10, 12, 0, 0, false},
        {"Grzybek", "Shroom", 30, 10, 10, 6, 10, 7, 7, 8, DemoItem::Antidote, 0, false},
        {"Duch", "Ghost", 35, 20, 8, 6, 16, 13, 16, 15, DemoItem::Ether, 2, true},
        {"Waz morski", "Serpent", 400, 80, 28, 18, 22, 14, 200, 300, DemoItem::Elixir, 3, false},
    };
    monsters.Resize(static_cast<int>(std::size(list)));
    for (std::size_t i = 0; i < std::size(list); ++i) {
        const TMonster& m = list[i];
        auto& r = monsters.GetById(static_cast<int>(i) + 1);
        r.MonsterName = m.Name;
        r.MonsterGraphic = m.Graphic;
        r.MonsterMaxHp = m.Hp;
        r.MonsterMaxSp = m.Sp;
        r.MonsterAttack = m.Attack;
        r.MonsterDefence = m.Defence;
        r.MonsterSpirit = m.Spirit;
        r.MonsterAgility = m.Agility;
        r.MonsterExp = m.Exp;
        r.MonsterGold = m.Gold;
        r.MonsterDropItem = m.Drop;
        r.MonsterDropChance = m.Drop ? 30 : 0;
        r.MonsterFloats = m.Floats ? 1 : 0;
        // The basic attack is always entry 1. Entry 2 exists only for a monster with a skill, so
        // it may be fetched only under the same condition.
        r.MonsterActions.Resize(m.Skill ? 2 : 1);
        auto& attack = r.MonsterActions.GetById(1);
        attack.ActionKind = ActionKindBasic;
        attack.ActionBasic = BasicAttack;
        attack.ActionRating = 5;
        if (m.Skill) {
            auto& skill = r.MonsterActions.GetById(2);
            skill.ActionKind = ActionKindSkill;
            skill.ActionSkill = m.Skill;
            // One below the attack's rating of 5, so the plain attack stays the preferred action.
            skill.ActionRating = 4;
        }
    }
    // Shrooms put their foes to sleep now and then; the serpent also calls thunder.
    auto& shroom = monsters.GetById(6);
    // The shroom has no skill in the list, so the loop gave it a single action, and the table must
    // grow before entry 2 is fetched. Entry 1 is still the basic attack set by the loop; only its
    // rating changes here.
    shroom.MonsterActions.Resize(2);
    shroom.MonsterActions.GetById(1).ActionRating = 6;
    shroom.MonsterActions.GetById(2).ActionKind = ActionKindBasic;
    shroom.MonsterActions.GetById(2).ActionBasic = BasicDefend;
    shroom.MonsterActions.GetById(2).ActionRating = 3;
}

// Places the monsters of each group by id and position, then writes the event pages of the
// serpent's battle. Monster ids follow the row order in Monsters, and the serpent's row must stay
// where DemoTroop::Serpent points.
void Troops(TLcfMonGroup& troops) {
    struct TTroop {
        const char* Name;
        std::vector<std::array<int, 3>> Members; // monster, x, y
    };
    const TTroop list[] = {
        {"Szlamy", {{1, 110, 90}, {1, 170, 110}}},
        {"Nietoperze", {{2, 90, 70}, {2, 150, 60}, {2, 200, 80}}},
        {"Wilk i szlam", {{3, 120, 100}, {1, 190, 110}}},
        {"Szkielety", {{4, 110, 100}, {4, 180, 100}}},
        {"Duchy", {{7, 120, 80}, {2, 190, 70}}},
        {"Kraby", {{5, 120, 110}, {5, 190, 110}}},
        {"Waz morski", {{8, 150, 100}, {5, 235, 118}}},
        {"Grzybki", {{6, 100, 100}, {6, 160, 110}, {6, 210, 100}}},
    };
    troops.Resize(static_cast<int>(std::size(list)));
    for (std::size_t i = 0; i < std::size(list); ++i) {
        auto& r = troops.GetById(static_cast<int>(i) + 1);
        r.TroopName = list[i].Name;
        r.TroopMembers.Resize(static_cast<int>(list[i].Members.size()));
        for (std::size_t k = 0; k < list[i].Members.size(); ++k) {
            auto& m = r.TroopMembers.GetById(static_cast<int>(k) + 1);
            m.MemberMonster = list[i].Members[k][0];
            m.MemberX = list[i].Members[k][1];
            m.MemberY = list[i].Members[k][2];
        }
    }
    // The serpent speaks when the battle begins, taunts the party at turn 2 and, down to half its HP, calls
    // up the crab that hides in the deep, drags the fight to the shore and gives the leader a double attack.
    auto& serpent = troops.GetById(DemoTroop::Serpent);
    // Member 2 is the crab. Members are counted from 1 in this table but from 0 in triggers and
    // script commands, so the crab is 1 in ShowHiddenMonster below and the serpent is 0.
    serpent.TroopMembers.GetById(2).MemberHidden = 1;
    serpent.TroopEventPages.Resize(4);
    auto& opening = serpent.TroopEventPages.GetById(1);
    opening.PageTrigger.TriggerFlags = TriggerOnTurn;
    // With TriggerTurnA at 0, TriggerTurnB alone names the turn: 0 for this opening, 2 for the
    // taunt.
    opening.PageTrigger.TriggerTurnA = 0;
    opening.PageTrigger.TriggerTurnB = 0;
    // The lines are appended, so anything already in the script would otherwise run before them.
    // The other pages are cleared for the same reason.
    opening.Script.Clear();
    for (const auto& line : TScriptBuilder().Message({"Waz morski: Kto budzi mnie z glebin?"}).Finish())
        opening.Script.AppendLine(line);
    auto& taunt = serpent.TroopEventPages.GetById(2);
    taunt.PageTrigger.TriggerFlags = TriggerOnTurn;
    taunt.PageTrigger.TriggerTurnA = 0;
    taunt.PageTrigger.TriggerTurnB = 2;
    taunt.Script.Clear();
    for (const auto& line : TScriptBuilder().Message({"Waz morski: Tylko na tyle was stac?"}).Finish())
        taunt.Script.AppendLine(line);
    auto& phase = serpent.TroopEventPages.GetById(3);
    phase.PageTrigger.TriggerFlags = TriggerOnMonsterHp;
    phase.PageTrigger.TriggerMonster = 0;
    // The bounds are percentages of maximum HP: with 400 HP, the page is due once the serpent has
    // 200 or less.
    phase.PageTrigger.TriggerMonsterHpMin = 0;
    phase.PageTrigger.TriggerMonsterHpMax = 50;
    phase.Script.Clear();
    // Thunder is row 4 of Animations, not the skill of that name, which is number 3. Leader is
    // actor 1, and AttackCommand is the first command in BattleSettings; the 2 that follows them
    // in ChangeCombo is the number of blows.
    constexpr int Thunder = 4, AllMonsters = -1, Leader = 1, AttackCommand = 1;
    for (const auto& line : TScriptBuilder()
                                .Message({"Waz morski: Glebiny, do mnie!"})
                                .Line(Cmd::ShowBattleAnimation, {Thunder, AllMonsters, 1, 0, 0})
                                .Line(Cmd::ChangeBattleBackdrop, {}, "Shore")
                                .Line(Cmd::ShowHiddenMonster, {1})
                                .Line(Cmd::ChangeCombo, {Leader, AttackCommand, 2})
                                .Message({"Z glebin wypelza krab!", "\\N[1] wpada w szal: bije dwa razy!"})
                                .Finish())
        phase.Script.AppendLine(line);
    // Lira's song soothes the serpent: it loses 40 HP, and the songs are counted.
    auto& song = serpent.TroopEventPages.GetById(4);
    // This page answers one actor using one command, so it depends on Actors giving Lira the song
    // and on DemoCommand::Song matching that command's row in BattleSettings.
    song.PageTrigger.TriggerFlags = TriggerOnCommand;
    song.PageTrigger.TriggerCommandActor = DemoActor::Lira;
    song.PageTrigger.TriggerCommand = DemoCommand::Song;
    song.Script.Clear();
    // Each song takes a fixed 40 of the serpent's 400 HP, so five songs with no other damage bring
    // it to 200, the point at which the third page is due.
    constexpr int SerpentIndex = 0, LoseHp = 1, ByConstant = 0;
    for (const auto& line : TScriptBuilder()
                                .Message({"Lira spiewa piesn fal.", "Waz morski kolysze sie sennie..."})
                                .Line(Cmd::ChangeMonsterHp, {SerpentIndex, LoseHp, ByConstant, 40, 0})
                                .Variable(DemoVariable::SongsSung, 1, 1)
                                .Finish())
        song.Script.AppendLine(line);
}

void Animations(TLcfAnimation& animations) {
    // FirstCell is the first of five neighbouring cells in the Effects picture, which is why the
    // rows go up in fives. Row order must agree with the DemoAnimation constants used by skills,
    // items and actors.
    struct TAnimation {
        const char* Name;
        int FirstCell;
        int Scope; // 0 each target, 1 the whole screen
        const char* Sound;
        int FlashScope, Red, Green, Blue;
    };
    const TAnimation list[] = {
        {"Ciecie", 0, 0, "Attack", FlashTarget, 31, 31, 31},
        {"Ogien", 5, 0, "Fire", FlashTarget, 31, 16, 4},
        {"Leczenie", 10, 0, "Heal", FlashTarget, 16, 31, 16},
        {"Piorun", 15, 1, "Thunder", FlashScreen, 31, 31, 20},
        {"Uderzenie", 20, 0, "Damage", FlashTarget, 31, 24, 8},
    };
    animations.Resize(static_cast<int>(std::size(list)));
    for (std::size_t i = 0; i < std::size(list); ++i) {
        const TAnimation& a = list[i];
        auto& r = animations.GetById(static_cast<int>(i) + 1);
        r.AnimationName = a.Name;
        r.AnimationGraphic = "Effects";
        r.AnimationScope = static_cast<std::uint8_t>(a.Scope);
        r.AnimationPosition = 1;
        // Each of the five cells shows for two frames, growing a little.
        r.AnimationFrames.Resize(10);
        for (int f = 0; f < 10; ++f) {
            auto& frame = r.AnimationFrames.GetById(f + 1);
            frame.FrameCells.Resize(1);
            auto& cell = frame.FrameCells.GetById(1);
            // Halving f holds each cell for two frames: the fire, starting at cell 5, shows cell 5
            // in frames 1 and 2 and cell 9 in frames 9 and 10. The zoom climbs from 100 to 136,
            // and the last cell is partly transparent, so the effect fades as it ends.
            cell.CellPattern = a.FirstCell + f / 2;
            cell.CellZoom = 100 + f * 4;
            cell.CellTransparency = f >= 8 ? 40 : 0;
        }
        r.AnimationTimings.Resize(2);
        auto& sound = r.AnimationTimings.GetById(1);
        // Timings count frames from 1: the sound starts with the first cell and the flash comes
        // with the second.
        sound.TimingFrame = 1;
        sound.TimingSound.SoundName = a.Sound;
        auto& flash = r.AnimationTimings.GetById(2);
        flash.TimingFrame = 3;
        flash.TimingFlashScope = static_cast<std::uint8_t>(a.FlashScope);
        flash.TimingFlashRed = a.Red;
        flash.TimingFlashGreen = a.Green;
        flash.TimingFlashBlue = a.Blue;
        flash.TimingFlashStrength = 20;
        // Only the thunder, whose scope is the whole screen, also shakes.
        flash.TimingShake = a.Scope == 1 ? 1 : 0;
    }
}

// One battler set a hero: the twelve named poses are the rows of its own picture; Lira's skill pose plays
// the healing sparkles around her instead. The four weapon animations are the rows of the weapon picture.
void BattlerSets(TDEZEVEROVED& root) {
    // Each name serves as both the set's name and the name of its picture. The order must be that
    // of the actors, since set i + 1 belongs to actor i + 1.
    const char* names[] = {"Aren", "Lira", "Borys", "Mira"};
    root.BattlerAnimations.Resize(ActorCount);
    for (int i = 0; i < ActorCount; ++i) {
        auto& set = root.BattlerAnimations.GetById(i + 1);
        set.BattlerSetName = names[i];
        set.BattlerSetSpeed = 20;
        for (int pose = 0; pose < HeroBattlerRows; ++pose) {
            auto& p = set.BattlerPoses.GetById(pose + 1);
            p.PoseGraphic = names[i];
            // Picture rows count from 0 and pose ids from 1, so the skill pose drawn in row 3 is
            // pose 4.
            p.PoseIndex = pose;
        }
        for (int w = 0; w < WeaponRows; ++w) {
            auto& weapon = set.BattlerWeapons.GetById(w + 1);
            weapon.WeaponPoseGraphic = "Weapons";
            weapon.WeaponPoseIndex = w;
        }
    }
    // The battle test's party carries the heroes' own gear, so their weapons show in its attacks too.
    for (TLcfTestPlayerItem& member : root.System.BattleTestParty)
        if (const TLcfPlayerItem* actor = root.Actors.FindById(member.TestActorId))
            for (std::size_t slot = 0; slot < member.TestEquipment.size(); ++slot)
                member.TestEquipment[slot] = actor->ActorInitialEquipment[slot];
    // Set 2 is Lira's and pose 4 is the skill pose. PoseKind 1 makes the pose take its picture
    // from PoseAnimation.
    auto& lirasCast = root.BattlerAnimations.GetById(2).BattlerPoses.GetById(4);
    lirasCast.PoseKind = 1;
    lirasCast.PoseAnimation = DemoAnimation::Heal;
    // Each weapon names its row in every set; each skill is cast in the skill pose.
    const std::pair<int, int> weapons[] = {{DemoItem::Sword, WeaponRowSword},
                                           {DemoItem::SilverSword, WeaponRowSword},
                                           {DemoItem::Staff, WeaponRowStaff},
                                           {DemoItem::Axe, WeaponRowAxe},
                                           {DemoItem::Mace, WeaponRowMace}};
    // The plain and the silver sword share one row. A weapon added to Items needs a pair here as
    // well, or it gets no swing picture from this loop.
    for (const auto& [item, row] : weapons) {
        TLcfCBAData& entries = root.Items.GetById(item).ItemBattlerAnimations;
        // One entry is made for each battler set, so the weapon looks the same whichever hero
        // swings it.
        entries.Resize(ActorCount);
        for (int set = 1; set <= ActorCount; ++set)
            entries.GetById(set).CbaWeaponAnimation = row;
    }
    for (TLcfSkillItem& skill : root.Skills) {
        // CbaPose counts from 0, so 3 is the same pose that has id 4 in the sets above.
        skill.SkillBattlerAnimations.Resize(ActorCount);
        for (int set = 1; set <= ActorCount; ++set)
            skill.SkillBattlerAnimations.GetById(set).CbaPose = 3;
    }
}

// Row order gives the command ids 1 to 6 that Actors and Classes store, and the last row must stay
// at DemoCommand::Song for Lira and the serpent's song page. The kind tells what a command does,
// so its label can change freely within the length below.
void BattleSettings(TLcfBattle& battle) {
    // Ten letters at most: the actor command window is 76 pixels wide.
    const std::pair<const char*, int> commands[] = {{"Atak", CommandAttack},     {"Zdolnosci", CommandSkills},
                                                    {"Obrona", CommandDefend},   {"Przedmioty", CommandItem},
                                                    {"Ucieczka", CommandEscape}, {"Piesn", CommandSpecial}};
    battle.BattleCommands.Resize(static_cast<int>(std::size(commands)));
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        auto& c = battle.BattleCommands.GetById(static_cast<int>(i) + 1);
        c.CommandName = commands[i].first;
        c.CommandKind = commands[i].second;
    }
    battle.AutoPlacement = 1;
}

} // namespace

// BattlerSets must follow Actors, Skills and Items: it copies the heroes' starting gear and adds
// entries to the weapons and skills. It also walks the battle test party in root.System, which is
// not filled here, so those members must be present before this call to receive their gear. A
// member whose actor is not found keeps the equipment it had.
void FillDemoBattleTables(TDEZEVEROVED& root) {
    Actors(root.Actors);
    Classes(root.Classes);
    Skills(root.Skills);
    Items(root.Items);
    States(root.States);
    Monsters(root.Monsters);
    Troops(root.Troops);
    Animations(root.Animations);
    BattlerSets(root);
    BattleSettings(root.BattleSettings);
}

} // namespace tavrel
