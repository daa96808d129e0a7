// Carrying out actions: validation, target resolution, reflection, escape and its chance, self-destruct,
// transformation, items and whole actions run at once.
#include <gtest/gtest.h>

#include "battle/BattleAction.h"
#include "tests/battle/BattleFixture.h"

namespace tavrel::test {
namespace {

// Records what the rules ask the scene to show.
class TShowLog : public IBattleShow {
public:
    void PlaySound(const TLcfSound&) override { ++Sounds; }
    // Packs both numbers into one: strength 10 for 10 frames gives 1010, strength 31 for 20 frames
    // gives 3120. The colour is dropped, and the value stays readable while frames are below 100.
    void FlashUnit(TLcfgUnitItem&, int, int, int, int strength, int frames) override {
        LastFlash = strength * 100 + frames;
    }
    void FadeOutUnit(TLcfgUnitItem&, int frames) override { Faded += frames; }
    void TakePose(TLcfgUnitItem&, int pose) override { LastPose = pose; }
    void ShowMissText(TLcfgUnitItem&) override { ++Misses; }
    int Sounds = 0, LastFlash = 0, Faded = 0, LastPose = 0, Misses = 0;
};

// Fixture with two actors against two monsters of one kind. The tests change Battle directly and
// then call Actions, which works on that same object; what the rules ask to be shown goes to the
// log.
class BattleAction : public ::testing::Test, public TBattleWorld {
protected:
    BattleAction() {
        Database().States.FindOrCreate(DeathState);
        DbMonster(1);
        DbTroop(1, {1, 1});
        PartyOf(2);
        SetupBattle(1);
        Battle.Show = &Show;
    }
    TShowLog Show;
    TBattleActions Actions{Battle};
};

TEST_F(BattleAction, EscapeChanceFromTheAgilities) {
    // Troop 50, party 50: 150 - 100.
    EXPECT_EQ(InitialEscapeChance(Battle), 50);
    struct TCase {
        int MonsterAgility, Expected;
    };
    // 100 x 1 / 50 = 2 -> 148 is over 100; 100 x 75 / 50 = 150 -> 0; 100 x 61 / 50 = 122 -> 28.
    for (const TCase c : {TCase{1, 100}, TCase{75, 0}, TCase{61, 28}, TCase{200, 0}}) {
        // Redefines monster 1 with a new agility, the last argument; SetupBattle then has to run
        // again so that the troop is made from it. For 200 the sum is 150 - 400, held at 0.
        DbMonster(1, 100, 50, 100, 40, 30, c.MonsterAgility);
        SetupBattle(1);
        EXPECT_EQ(InitialEscapeChance(Battle), c.Expected) << c.MonsterAgility;
    }
}

TEST_F(BattleAction, PartyEscapeRisesByTenAfterEachFailureAndAlwaysWorksOnFirstStrike) {
    Battle.EscapeChance = 0;
    EXPECT_FALSE(Actions.PartyEscape());
    EXPECT_EQ(Battle.EscapeChance, 10);
    EXPECT_FALSE(Battle.Escaped);
    Member(0).Action.Kind = ActBasic;
    Member(0).Action.SubKind = BasicEscape;
    // Far enough below zero that a rise of ten still leaves no chance.
    Battle.EscapeChance = -100;
    // Unlike PartyEscape, this takes one unit: on failure the actor's action is turned into doing
    // nothing and the actor stands again.
    EXPECT_FALSE(Actions.Escape(Member(0)));
    EXPECT_EQ(Member(0).Action.SubKind, BasicNothing);
    EXPECT_EQ(Show.LastPose, PoseStanding);
    // The chance is still far below zero here, so success can come from the first strike alone.
    Battle.FirstStrike = true;
    EXPECT_TRUE(Actions.PartyEscape());
    EXPECT_TRUE(Battle.Escaped);
    EXPECT_EQ(Show.LastPose, PoseEscape);
    // Both flags are cleared so that the last success rests on the chance of 100.
    Battle.FirstStrike = false;
    Battle.Escaped = false;
    Battle.EscapeChance = 100;
    EXPECT_TRUE(Actions.PartyEscape());
}

TEST_F(BattleAction, MonstersEscapeExceptWhenSurrounded) {
    Battle.Formation = FormationSurround;
    EXPECT_FALSE(Actions.Escape(Monster(0)));
    EXPECT_EQ(Monster(0).Present, 1);
    Battle.Formation = FormationNormal;
    EXPECT_TRUE(Actions.Escape(Monster(0)));
    EXPECT_EQ(Monster(0).Present, 0);
    // Faded is a running total, so 36 also proves that the refused escape faded nothing.
    EXPECT_EQ(Show.Faded, 36);
}

TEST_F(BattleAction, DeadTargetsAreReplacedByTheFirstLivingOne) {
    Member(0).AddState(DeathState);
    // The arguments are the side (false for the party), the index, and whether a dead unit may be
    // returned.
    EXPECT_EQ(Actions.ResolveTarget(false, 0, false), &Member(1));
    EXPECT_EQ(Actions.ResolveTarget(false, 0, true), &Member(0));
    // Index 7 lies past the party of two and is treated like a dead target.
    EXPECT_EQ(Actions.ResolveTarget(false, 7, false), &Member(1));
    Member(1).AddState(DeathState);
    EXPECT_EQ(Actions.ResolveTarget(false, 1, false), nullptr);
    Monster(1).Present = 0;
    Monster(0).Action.TargetKind = TargetMonsters;
    // An absent monster is left out of a whole-troop target: of two, the one still present
    // remains.
    EXPECT_EQ(Actions.ActionTargets(Monster(0)).size(), 1u);
}

TEST_F(BattleAction, MagicIsReflectedOntoTheCastersSide) {
    TLcfStatusItem& mirror = State(3, 10, "Mirror");
    mirror.StateReflectMagic = 1;
    TLcfSkillItem& fire = BattleSkill(1, "Fire");
    fire.SkillScope = 0;
    fire.SkillAffectHp = 1;
    fire.SkillBaseEffect = 10;
    Monster(0).Action.TargetIndex = 1;
    TSkillTargets plain = Actions.SkillTargets(Monster(0), fire);
    ASSERT_EQ(plain.Units.size(), 1u);
    EXPECT_EQ(plain.Units[0], &Member(1));
    EXPECT_FALSE(plain.OnMonsterSide);
    Member(1).AddState(3);
    // The state sits on the target, yet the caster itself is now the one struck, and OnMonsterSide
    // tells the side after the reflection.
    TSkillTargets back = Actions.SkillTargets(Monster(0), fire);
    EXPECT_TRUE(back.Reflected);
    EXPECT_TRUE(back.OnMonsterSide);
    ASSERT_EQ(back.Units.size(), 1u);
    EXPECT_EQ(back.Units[0], &Monster(0));
    // Party-wide: one mirror sends it onto the whole troop.
    fire.SkillScope = 1;
    back = Actions.SkillTargets(Monster(0), fire);
    EXPECT_EQ(back.Units.size(), 2u);
    // An actor's troop-wide skill onto the party.
    Monster(1).AddState(3);
    back = Actions.SkillTargets(Member(0), fire);
    EXPECT_TRUE(back.Reflected);
    EXPECT_FALSE(back.OnMonsterSide);
    EXPECT_EQ(back.Units.size(), 2u);
}

TEST_F(BattleAction, ValidationDropsWhatCannotBeDone) {
    Monster(0).Action.Kind = ActBasic;
    Monster(0).Action.TargetKind = TargetOneMember;
    Monster(0).Action.TargetIndex = 0;
    EXPECT_EQ(Actions.CheckAction(Monster(0)), TActionCheck::Run);
    // The party has indexes 0 and 1, so 2 is the first one out of range.
    Monster(0).Action.TargetIndex = 2;
    EXPECT_EQ(Actions.CheckAction(Monster(0)), TActionCheck::Dropped) << "past the party";
    Monster(0).Action.TargetIndex = 0;
    Battle.FirstStrike = true;
    EXPECT_EQ(Actions.CheckAction(Monster(0)), TActionCheck::Dropped) << "the party strikes first";
    Battle.FirstStrike = false;
    Item(1, ItemMedicine).ItemHp = 10;
    Member(0).Action.Kind = ActItem;
    Member(0).Action.ItemId = 1;
    EXPECT_EQ(Actions.CheckAction(Member(0)), TActionCheck::Dropped) << "no such item held";
    Party.GainItem(1, 1);
    EXPECT_EQ(Actions.CheckAction(Member(0)), TActionCheck::Run);
    // The reference is taken before the removal, as Member(0) would name the other actor
    // afterwards.
    TLcfgPlayerItem& hero = Member(0);
    Party.RemoveMember(1);
    // Finished, not Dropped: the unit itself has left the party, whatever its action was.
    EXPECT_EQ(Actions.CheckAction(hero), TActionCheck::Finished);
    // A monster's heal on an ally it cannot help.
    TLcfSkillItem& heal = BattleSkill(2);
    // Scope 3 is a single ally. No effect is set for the skill here, so it has nothing to offer
    // monster 1.
    heal.SkillScope = 3;
    Monster(0).Action.Kind = ActSkill;
    Monster(0).Action.SkillId = 2;
    Monster(0).Action.TargetKind = TargetOneMonster;
    Monster(0).Action.TargetIndex = 1;
    EXPECT_EQ(Actions.CheckAction(Monster(0)), TActionCheck::Dropped);
    Monster(0).Action.TargetIndex = 5;
    EXPECT_EQ(Actions.CheckAction(Monster(0)), TActionCheck::Dropped) << "past the troop";
}

TEST_F(BattleAction, ItemsAreUsedUpAndHeal) {
    // Raises the maximum so that 10 + 50 = 60 is not cut off.
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 200; });
    TLcfItemItem& potion = Item(1, ItemMedicine, "Potion");
    potion.ItemHp = 50;
    // One use per item, so a single use takes one of the two from the party.
    potion.ItemUses = 1;
    Party.GainItem(1, 2);
    Member(0).Hp = 10;
    Member(0).Action.Kind = ActItem;
    Member(0).Action.ItemId = 1;
    Member(0).Action.TargetKind = TargetOneMember;
    Member(0).Action.TargetIndex = 0;
    Actions.PerformActionAtOnce(Member(0));
    EXPECT_EQ(Member(0).Hp, 60);
    EXPECT_EQ(Party.ItemCount(1), 1);
    // A switch item.
    TLcfItemItem& bell = Item(2, ItemSwitchOn, "Bell");
    bell.ItemSwitch = 5;
    Party.GainItem(2, 1);
    Member(0).Action.ItemId = 2;
    Actions.PerformActionAtOnce(Member(0));
    EXPECT_TRUE(System().GetSwitch(5));
}

TEST_F(BattleAction, WholeActionsAtOnce) {
    // The roomier maximum keeps both actors alive through the blast, so that the loss can be read
    // off their HP.
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 500; });
    Member(0).Hp = 500;
    Member(1).Hp = 500;
    // Self-destruct: gone from the battle, every living member hit by attack - defence div 2 (100 - 25).
    Monster(0).Action.Kind = ActBasic;
    Monster(0).Action.SubKind = BasicSelfDestruct;
    Monster(0).Action.TargetKind = TargetParty;
    Monster(0).Action.SwitchOn = 6;
    Actions.PerformActionAtOnce(Monster(0));
    EXPECT_EQ(Monster(0).Present, 0);
    // 75 damage with 15 either way, a fifth of it: the HP must end between 410 and 440.
    EXPECT_GE(Member(0).Hp, 500 - 75 - 15);
    EXPECT_LE(Member(0).Hp, 500 - 75 + 15);
    EXPECT_TRUE(System().GetSwitch(6));
    EXPECT_EQ(Show.LastFlash, 1010) << "the monster flashed before acting";
    // Transformation into monster 2 with its white flash.
    DbMonster(2, 40, 90);
    Monster(1).Action.Kind = ActTransform;
    Monster(1).Action.TransformInto = 2;
    Actions.PerformActionAtOnce(Monster(1));
    EXPECT_EQ(Monster(1).MonsterId, 2);
    // HP and SP are taken from the new monster's entry, not carried along from the old one.
    EXPECT_EQ(Monster(1).Hp, 40);
    EXPECT_EQ(Monster(1).Sp, 90);
    EXPECT_EQ(Show.LastFlash, 3120);
    // Charge, then a charged attack always clears the charge.
    Member(0).Action.Kind = ActBasic;
    Member(0).Action.SubKind = BasicCharge;
    Actions.PerformActionAtOnce(Member(0));
    EXPECT_EQ(Member(0).Charged, 1);
    Member(0).Action.SubKind = BasicAttack;
    Member(0).Action.TargetKind = TargetOneMonster;
    Member(0).Action.TargetIndex = 0; // gone: the first living monster is hit
    Actions.PerformActionAtOnce(Member(0));
    EXPECT_EQ(Member(0).Charged, 0);
    // Row change.
    Member(1).Action.Kind = ActBasic;
    Member(1).Action.SubKind = BasicChangeRow;
    Actions.PerformActionAtOnce(Member(1));
    EXPECT_EQ(Member(1).NextRow, 1);
    EXPECT_EQ(Show.LastPose, PoseRowChange);
}

TEST_F(BattleAction, SkillsAtOncePayAndApply) {
    TLcfSkillItem& fire = BattleSkill(1, "Fire");
    fire.SkillScope = 1;
    fire.SkillAffectHp = 1;
    // With defence out of the sum the damage is the base effect, exactly 30 a head.
    fire.SkillIgnoreDefence = 1;
    fire.SkillBaseEffect = 30;
    fire.SkillSpCost = 10;
    Monster(0).Action.Kind = ActSkill;
    Monster(0).Action.SkillId = 1;
    Monster(0).Action.TargetKind = TargetParty;
    // Read before the action, since the actors' HP comes from the fixture; the max below allows
    // for HP under 30, which stops at 0.
    const int hp0 = Member(0).Hp, hp1 = Member(1).Hp;
    Actions.PerformActionAtOnce(Monster(0));
    // 50 SP less the cost of 10; it is paid once although two actors are hit.
    EXPECT_EQ(Monster(0).Sp, 40);
    EXPECT_EQ(Member(0).Hp, std::max(0, hp0 - 30));
    EXPECT_EQ(Member(1).Hp, std::max(0, hp1 - 30));
    // A switch skill.
    TLcfSkillItem& call = BattleSkill(2, "Call");
    call.SkillType = SkillSwitchOn;
    call.SkillUsableInBattle = 1;
    call.SkillSwitch = 7;
    Monster(1).Action.Kind = ActSkill;
    Monster(1).Action.SkillId = 2;
    Actions.PerformActionAtOnce(Monster(1));
    EXPECT_TRUE(System().GetSwitch(7));
}

TEST_F(BattleAction, AnActionChosenWhenDueIsChosenOnThisBattlesMonsters) {
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveAttack, [](int) { return 400; });
    State(2, 50, "Sleep").StateRestriction = RestrictCannotAct; // never missed
    Monster(0).AddState(2);
    Monster(1).AddState(2);
    Member(0).Action.Kind = ActChosenWhenDue;
    Actions.PerformActionAtOnce(Member(0));
    // The placeholder kind is overwritten by the action really chosen, so whoever reads Action
    // afterwards sees an ordinary one.
    EXPECT_EQ(Member(0).Action.Kind, ActBasic);
    EXPECT_EQ(Member(0).Action.TargetKind, TargetOneMonster);
    // The choice may fall on either monster, so the sum of their 100 HP each is compared.
    EXPECT_LT(Monster(0).Hp + Monster(1).Hp, 200);
}

TEST_F(BattleAction, ItemSkillsAreFreeAndEffectsWorkOutsideABattle) {
    SetCurve(Database().Actors.FindById(1)->ActorCurves, CurveMaxHp, [](int) { return 300; });
    TLcfSkillItem& cure = BattleSkill(3, "Cure");
    cure.SkillScope = 3;
    cure.SkillAffectHp = 1;
    cure.SkillBaseEffect = 80;
    cure.SkillSpCost = 15;
    TLcfItemItem& staff = Item(3, ItemSpecial, "Staff");
    staff.ItemSkill = 3;
    staff.ItemUses = 1;
    Party.GainItem(3, 1);
    Member(0).Hp = 100;
    Member(1).Action.Kind = ActItem;
    Member(1).Action.ItemId = 3;
    Member(1).Action.TargetKind = TargetOneMember;
    Member(1).Action.TargetIndex = 0;
    const int sp = Member(1).Sp;
    Actions.PerformActionAtOnce(Member(1));
    EXPECT_EQ(Member(0).Hp, 180);
    EXPECT_EQ(Member(1).Sp, sp) << "an item's skill costs no SP";
    // The item's skill is written into the action on the way, since the action itself named the
    // item alone.
    EXPECT_EQ(Member(1).Action.SkillId, 3);
    EXPECT_EQ(Party.ItemCount(3), 0);

    // The menu's way: a default context, no troop, the process-wide party.
    System().ActiveScene = SceneMenu;
    TBattleContext noBattle;
    TBattleEffects effects(noBattle);
    EXPECT_TRUE(effects.ApplySkill(Member(1), Member(0), cure));
    EXPECT_EQ(Member(0).Hp, 260);
    TLcfItemItem& potion = Item(4, ItemMedicine, "Potion");
    potion.ItemHp = 100;
    EXPECT_TRUE(effects.ApplyMedicine(Member(0), potion));
    // 260 + 100 would be 360; the maximum of 300 cuts it.
    EXPECT_EQ(Member(0).Hp, 300);
}

TEST_F(BattleAction, CombosMultiplyTheHitsOfAttackCommands) {
    TLcfBattleCMDItem& attack = Database().BattleSettings.BattleCommands.FindOrCreate(1);
    attack.CommandKind = CommandAttack;
    TLcfBattleCMDItem& defend = Database().BattleSettings.BattleCommands.FindOrCreate(2);
    defend.CommandKind = CommandDefend;
    // Without a combo set the answer is one hit, not zero.
    EXPECT_EQ(Actions.ComboHits(Member(0)), 1);
    Member(0).ComboCommand = 1;
    Member(0).ComboCount = 3;
    Member(0).LastBattleCommand = 1;
    // The count applies here because the combo's command is also the last one used and is an
    // attack.
    EXPECT_EQ(Actions.ComboHits(Member(0)), 3);
    Member(0).ComboCommand = Member(0).LastBattleCommand = 2;
    // The count is still 3 and the two commands still match; the defend kind alone brings it back
    // to one.
    EXPECT_EQ(Actions.ComboHits(Member(0)), 1);
    EXPECT_EQ(Actions.ComboHits(Monster(0)), 1);
    EXPECT_EQ(BasicActionMessage(BasicDoubleAttack), "Podwójny Atak");
    EXPECT_EQ(BasicActionMessage(BasicAttack), "");
}

} // namespace
} // namespace tavrel::test
