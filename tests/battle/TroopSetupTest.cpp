// Troop set-up: who takes part, formation adjustments, automatic and fixed places with the screen clamp,
// facings and starting gauges, the party's places, and transformation.
#include <gtest/gtest.h>

#include "battle/BattlePlacement.h"
#include "tests/battle/BattleFixture.h"
#include "tests/party/TestGameFolder.h"

namespace tavrel::test {
namespace {

// Checks how a battle is laid out at its start. Tests that need a troop add records with DbMonster
// and DbTroop, fill the party with PartyOf and call SetupBattle, which turns the troop's members
// into Monster(i), so records that decide places or presence are changed before that call. Other
// tests call the placement functions directly, with results worked out by hand from a default
// ground. PlaceParty returns the places but writes rows and gauges into the battle's members, so
// one call's changes are still there for the next. The last test covers the gauge arithmetic and
// needs no world.
class TroopSetup : public ::testing::Test, public TBattleWorld {};

// A hidden member does not use up the guaranteed appearance: it passes to member 1, and only
// members 2 and 3 are left to chance.
TEST_F(TroopSetup, RandomAppearanceKeepsTheFirstAndSixInTenOfTheOthers) {
    DbMonster(1);
    TLcfMonGroupItem& troop = DbTroop(1, {1, 1, 1, 1});
    troop.TroopRandomAppearance = 1;
    troop.TroopMembers.ItemAt(0)->MemberHidden = 1; // the first present member is the second one
    PartyOf(1);
    int later = 0;
    constexpr int Battles = 3000;
    for (int i = 0; i < Battles; ++i) {
        SetupBattle(1);
        ASSERT_EQ(Monster(0).Present, 0);
        ASSERT_EQ(Monster(1).Present, 1);
        later += Monster(2).Present + Monster(3).Present;
    }
    // Two members over 3000 battles give 6000 draws. For independent draws at 0.6 the share's
    // standard deviation is about 0.0063, so a margin of 0.03 is more than four of them; fewer
    // battles would need a wider margin.
    EXPECT_NEAR(later / (2.0 * Battles), 0.6, 0.03);
}

TEST_F(TroopSetup, FormationAdjustments) {
    DbMonster(1);
    DbTroop(1, {1, 1});
    DbTroop(2, {1});
    struct TCase {
        int AutoPlacement, PartySize, Troop, Formation, Expected;
    };
    // Surround holds only with automatic placement and a party of two, otherwise it becomes a
    // first strike. Pincer holds only with automatic placement and two monsters, otherwise it
    // becomes a back attack; troop 2 is there for its single monster.
    const TCase cases[] = {
        {1, 1, 1, FormationSurround, FormationFirstStrike},  {1, 2, 1, FormationSurround, FormationSurround},
        {0, 2, 1, FormationSurround, FormationFirstStrike},  {1, 2, 2, FormationPincer, FormationBackAttack},
        {1, 2, 1, FormationPincer, FormationPincer},         {0, 2, 1, FormationPincer, FormationBackAttack},
        {0, 1, 1, FormationBackAttack, FormationBackAttack},
    };
    for (const TCase& c : cases) {
        Database().BattleSettings.AutoPlacement = c.AutoPlacement;
        // The party outlasts a turn of the loop, so it is emptied first; otherwise the previous
        // row's members could distort the size this row asks for.
        while (Party.PartySize() > 0)
            Party.RemoveMember(Party.MemberIdAt(0));
        PartyOf(c.PartySize);
        EXPECT_EQ(SetupBattle(c.Troop, c.Formation), c.Expected)
            << c.AutoPlacement << " " << c.PartySize << " " << c.Troop << " " << c.Formation;
    }
}

TEST_F(TroopSetup, GaugesFacingsAndFixedPlacesByFormation) {
    DbMonster(1);
    TLcfMonGroupItem& troop = DbTroop(1, {1, 1});
    // The hidden member shows that an absent monster's gauge stays 0, even in a back attack, where
    // the present one starts full.
    troop.TroopMembers.ItemAt(1)->MemberHidden = 1;
    Database().BattleSettings.AutoPlacement = 1;
    PartyOf(2);
    struct TCase {
        int Formation;
        bool FirstStrike;
        int Gauge, Facing, X;
    };
    // The first-strike flag empties the monsters' gauges in the normal formation but does not
    // change a back attack. A back attack also mirrors the fixed place across the 320 wide screen:
    // 320 - 60 = 260.
    const TCase cases[] = {
        {FormationNormal, false, MaxGauge / 2, 0, 60}, {FormationNormal, true, 0, 0, 60},
        {FormationFirstStrike, false, 0, 1, 60},       {FormationBackAttack, false, MaxGauge, 1, 260},
        {FormationBackAttack, true, MaxGauge, 1, 260},
    };
    for (const TCase& c : cases) {
        SetupBattle(1, c.Formation, c.FirstStrike);
        EXPECT_EQ(Monster(0).Gauge, c.Gauge) << c.Formation << c.FirstStrike;
        EXPECT_EQ(Monster(0).Facing, c.Facing) << c.Formation;
        EXPECT_EQ(Monster(0).X, c.X) << c.Formation;
        EXPECT_EQ(Monster(0).Y, 100);
        EXPECT_EQ(Monster(1).Gauge, 0) << "hidden";
    }
}

TEST_F(TroopSetup, MembersNamingNoMonsterStayAwayAndLargeTroopsKeepTheirPlaces) {
    DbMonster(1);
    TLcfMonGroupItem& troop = DbTroop(1, {1, 99, 1, 1, 1, 1, 1, 1, 1, 1});
    troop.TroopAutoAlign = 1;
    PartyOf(1);
    SetupBattle(1);
    // The member naming monster 99 still takes a slot, so an index into Troop matches the same
    // index in the record's member list.
    ASSERT_EQ(Troop.Count(), 10);
    EXPECT_EQ(Monster(1).Present, 0);
    EXPECT_EQ(Monster(1).MonsterId, 0);
    EXPECT_EQ(Monster(1).Hp, 0);
    // Nine present monsters: one more than the tables hold, so everybody keeps the troop's place.
    for (int i : {0, 2, 9}) {
        EXPECT_EQ(Monster(i).X, troop.TroopMembers.ItemAt(i)->MemberX) << i;
        EXPECT_EQ(Monster(i).Y, 100);
    }
    EXPECT_EQ(Troop.AliveCount(), 9);
    EXPECT_THROW(Troop.MonsterAt(10), EMissingRecord);
    EXPECT_THROW(SetupBattle(5), EMissingRecord);
}

TEST_F(TroopSetup, AutomaticPlacesOfOneAndTwoMonsters) {
    // Default ground: w = 16, B = 120, sin(0.392) x 120 = 45.84.
    const TPlacementGround ground;
    // A half width of 10 is added so that the picture's centre is returned: 8 + 0 + 10 = 18.
    EXPECT_EQ(MonsterX(FormationNormal, 0, 1, 10, ground), 8 + 0 + 10);
    // A lone monster gets half of 45.84, which is 22.92, and the fraction is dropped.
    EXPECT_EQ(MonsterY(FormationNormal, 0, 1, ground, false), 120 + 22);
    EXPECT_EQ(MonsterX(FormationNormal, 0, 2, 10, ground), 16 + 24 + 10);
    EXPECT_EQ(MonsterX(FormationNormal, 1, 2, 10, ground), 0 + 0 + 10);
    EXPECT_EQ(MonsterY(FormationNormal, 1, 2, ground, false), 120 + 45);
    EXPECT_EQ(MonsterX(FormationBackAttack, 0, 2, 10, ground), 320 - 16 - 24 - 10);
    // Surrounding parties have the monsters around the middle, 16 to either side of 160; the half
    // width does not enter here.
    EXPECT_EQ(MonsterX(FormationSurround, 0, 2, 10, ground), 144);
    EXPECT_EQ(MonsterX(FormationSurround, 1, 2, 10, ground), 176);
    // A pincer splits the troop: monster 0 goes to the right edge at 278, monster 1 to the left
    // edge at 26.
    EXPECT_EQ(MonsterX(FormationPincer, 0, 2, 10, ground), 320 - 16 - 16 - 10);
    EXPECT_EQ(MonsterX(FormationPincer, 1, 2, 10, ground), 0 + 16 + 10);
    // Pincers use the second table only on a terrain's ground.
    EXPECT_EQ(MonsterY(FormationPincer, 0, 2, ground, true), 120 + 22);
    EXPECT_EQ(MonsterY(FormationPincer, 0, 2, ground, false), 120);
    EXPECT_EQ(ActorX(FormationNormal, 24, 0, 1, ground), 296 - 24 - 8);
    EXPECT_EQ(ActorX(FormationBackAttack, 24, 0, 1, ground), 8 - 24 + 48);
    EXPECT_EQ(ActorX(FormationSurround, 0, 1, 2, ground), 0 + 24 + 0);
    EXPECT_EQ(ActorX(FormationPincer, 24, 1, 2, ground), 148);
    EXPECT_EQ(ActorY(FormationSurround, 0, 2, ground), 120 + 22);
    // Outside the tables the factor is 0.
    EXPECT_EQ(MonsterY(FormationNormal, 8, 9, ground, false), 120);
    EXPECT_EQ(MonsterY(FormationNormal, 0, 0, ground, false), 120);
}

TEST_F(TroopSetup, PicturesAreClampedIntoTheScreen) {
    // The second argument is half the picture's height, and the result stays between it and 230
    // minus it, here 20 to 210.
    EXPECT_EQ(ClampMonsterY(5, 20), 20);
    EXPECT_EQ(ClampMonsterY(225, 20), 210);
    EXPECT_EQ(ClampMonsterY(100, 20), 100);
    // Taller than the screen's battle field: the centre line, never an inverted clamp.
    EXPECT_EQ(ClampMonsterY(5, 130), 115);
    // 116 is the first whole half height at which the bounds cross, 116 against 230 - 116 = 114.
    EXPECT_EQ(ClampMonsterY(300, 116), 115);

    TTestGameFolder game("troop-pictures");
    // Colours rise with the column, from 1 at the left to 30 at the right, so the first pixel
    // tells the plain sheet from the mirrored one.
    game.AddPicture("Monster", "slime", 30, 40, [](int x, int) { return x + 1; });
    Troop.SetFinder(GamePictureFinder());
    TLcfMonsterItem& data = DbMonster(1);
    data.MonsterGraphic = "slime";
    TLcfMonGroupItem& troop = DbTroop(1, {1});
    troop.TroopMembers.ItemAt(0)->MemberY = 5;
    PartyOf(1);
    SetupBattle(1);
    EXPECT_EQ(Monster(0).PictureHeight(), 40);
    EXPECT_EQ(Monster(0).Y, 20);
    EXPECT_EQ(Monster(0).Sheet.Pixel(0, 0), 1);
    EXPECT_EQ(Monster(0).MirrorSheet.Pixel(0, 0), 30);
    // Placed automatically: MonsterY minus half the height.
    troop.TroopAutoAlign = 1;
    SetupBattle(1);
    // 142 is the lone monster's 120 + 22 from the automatic places; half of the 40 high picture
    // comes off it.
    EXPECT_EQ(Monster(0).Y, 142 - 20);
    EXPECT_EQ(Monster(0).X, 8 + 15);
}

TEST_F(TroopSetup, PartyPlacesRowsAndGauges) {
    PartyOf(2);
    Member(0).Row = 1;
    Member(1).Row = 1;
    TBattleContext& battle = Battle;
    const TPlacementGround ground;
    // Nobody in the front row: everybody moves there, 24 pixels further left.
    auto places = PlaceParty(battle, FormationNormal, false, true, ground);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(Member(0).Row, 0);
    EXPECT_EQ(places[0].X, 296 - 24 - 16);
    EXPECT_EQ(places[0].Y, 120 - 24);
    EXPECT_EQ(places[1].X, 296 - 24 - 0);
    // Party gauges run opposite to the monsters': half in a normal start, empty in a pincer, full
    // with a first strike or when surrounding.
    EXPECT_EQ(Member(0).Gauge, MaxGauge / 2);
    places = PlaceParty(battle, FormationPincer, false, true, ground);
    EXPECT_EQ(Member(0).Gauge, 0);
    places = PlaceParty(battle, FormationNormal, true, true, ground);
    EXPECT_EQ(Member(1).Gauge, MaxGauge);
    places = PlaceParty(battle, FormationSurround, false, true, ground);
    EXPECT_EQ(places[1].Facing, 1);
    EXPECT_EQ(Member(0).Gauge, MaxGauge);
    // Fixed places from the actor's battle position; x at least 24.
    Database().Actors.FindById(1)->ActorBattleX = 30;
    Database().Actors.FindById(1)->ActorBattleY = 90;
    places = PlaceParty(battle, FormationNormal, false, false, ground);
    EXPECT_EQ(places[0].X, 24);
    EXPECT_EQ(places[0].Y, 90);
    places = PlaceParty(battle, FormationBackAttack, false, false, ground);
    // The back attack mirrors the stored 30 as 320 - 24 - 30 = 266, well clear of the lower limit
    // that decided the normal formation's x.
    EXPECT_EQ(places[0].X, 320 - 24 - 30);
}

TEST_F(TroopSetup, FacingsFollowTheOtherSide) {
    DbMonster(1);
    DbTroop(1, {1, 1});
    PartyOf(1);
    SetupBattle(1);
    // Places are overwritten after set-up, putting one monster on either side of the actor at 200,
    // so that facing depends on position alone.
    Monster(0).X = 50;
    Monster(1).X = 250;
    Troop.UpdateFacings(FormationNormal, {200});
    EXPECT_EQ(Monster(0).Facing, 0);
    EXPECT_EQ(Monster(1).Facing, 1);
    Troop.UpdateFacings(FormationBackAttack, {200});
    EXPECT_EQ(Monster(0).Facing, 0);
    EXPECT_EQ(Monster(1).Facing, 1);
    // A pincer turns both answers round compared with the other two formations.
    Troop.UpdateFacings(FormationPincer, {200});
    EXPECT_EQ(Monster(0).Facing, 1);
    EXPECT_EQ(Monster(1).Facing, 0);
    EXPECT_EQ(ActorFacing(FormationNormal, 0, 200, {50, 250}), 0);
    // With no monster to the left of x = 20 the actor turns round; at 200 the one at 50 was enough
    // to keep facing 0.
    EXPECT_EQ(ActorFacing(FormationNormal, 0, 20, {50, 250}), 1);
    EXPECT_EQ(ActorFacing(FormationBackAttack, 0, 200, {50, 250}), 1);
    EXPECT_EQ(ActorFacing(FormationSurround, 1, 200, {50}), 1);
}

TEST_F(TroopSetup, TransformationKeepsHpBelowTheMaximumAndFillsSp) {
    DbMonster(1, 100, 20);
    DbMonster(2, 60, 80);
    DbTroop(1, {1});
    PartyOf(1);
    SetupBattle(1);
    Monster(0).Sp = 5;
    // Hp of 100 is cut to the new maximum of 60, while Sp rises from 5 to the new maximum of 80.
    Monster(0).Transform(2);
    EXPECT_EQ(Monster(0).MonsterId, 2);
    EXPECT_EQ(Monster(0).Hp, 60);
    EXPECT_EQ(Monster(0).Sp, 80);
    Monster(0).Hp = 30;
    Monster(0).Transform(1);
    EXPECT_EQ(Monster(0).Hp, 30);
    EXPECT_EQ(Monster(0).Sp, 80); // never lowered
    // An id without a record leaves the monster as it was.
    Monster(0).Transform(77);
    EXPECT_EQ(Monster(0).MonsterId, 1);
}

TEST_F(TroopSetup, MonsterAnswersFromItsRecord) {
    TLcfMonsterItem& data = DbMonster(1, 100, 20, 100, 40, 30, 0);
    data.MonsterCriticalEnabled = 1;
    data.MonsterCriticalRate = 0;
    data.MonsterMissMore = 1;
    DbTroop(1, {1, 1});
    PartyOf(1);
    SetupBattle(1);
    EXPECT_EQ(Monster(0).CriticalChance(), 0);
    // The record is changed after set-up and the answer follows, so the chance is read from the
    // record when asked. A rate of 8 gives 100 div 8 = 12, and a rate of 0 gives 0 instead of a
    // division by zero.
    data.MonsterCriticalRate = 8;
    EXPECT_EQ(Monster(0).CriticalChance(), 12);
    EXPECT_EQ(Monster(0).HitRate(), 70);
    EXPECT_EQ(Monster(0).AttributeRank(3), 2);
    EXPECT_EQ(Monster(0).StateRank(3), 1);
    EXPECT_EQ(Troop.AverageAgility(), 1);
    EXPECT_TRUE(Monster(0).IsSameSide(Monster(1)));
    EXPECT_FALSE(Monster(0).IsSameSide(Member(0)));
}

} // namespace
} // namespace tavrel::test

#include "battle/BattleGauge.h"

namespace tavrel::test {
namespace {

TEST(BattleGauge, StepsAndTheirGuards) {
    // Four battlers of agility 50: 300000 div (20000 div 51) = 300000 div 392.
    EXPECT_EQ(GaugeStep(200, 50), 765);
    // The inner quotient is the divisor of the outer one. A sum of 0 makes it 0, and so does 100
    // div 10000 in the next line; the full gauge is returned instead of dividing.
    EXPECT_EQ(GaugeStep(0, 50), MaxGauge);
    EXPECT_EQ(GaugeStep(1, 9999), MaxGauge);
    // The formula as it is: agility 1 beside four of 9999 moves by 300000 div 1999800 = 0.
    EXPECT_EQ(GaugeStep(4 * 9999, 1), 0);
    // A negative sum gives a negative divisor, which must not move the gauge backwards.
    EXPECT_EQ(GaugeStep(-5, 10), MaxGauge);
}

} // namespace
} // namespace tavrel::test
