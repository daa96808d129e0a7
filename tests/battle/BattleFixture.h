// A small battle: the actor test world with a party, monsters and troops of the test's making, the monster
// table fighting that party, and the battle scene marked active so skills and states behave as in battle.
#pragma once

#include <string>

#include "battle/BattleContext.h"
#include "battle/LGD_Monster.h"
#include "data/LD_Database.h"
#include "platform/Random.h"
#include "tests/party/ActorFixture.h"

namespace tavrel::test {

class TBattleWorld : public TActorWorld {
public:
    TBattleWorld() {
        Troop.SetParty(&Party, &Players);
        Troop.SetFinder([](std::string_view, std::string_view) { return std::optional<std::string>(""); });
        Battle.Monsters = &Troop;
        Battle.Party = &Party;
        Battle.Actors = &Players;
        System().ResizeSwitches(20);
        SetActiveScene(SceneBattle);
        Random().Seed(7);
    }

    // A monster record: HP, SP, attack, defence, spirit, agility; no actions of its own.
    TLcfMonsterItem& DbMonster(int id, int hp = 100, int sp = 50, int attack = 100, int defence = 40,
                               int spirit = 30, int agility = 50) {
        TLcfMonsterItem& monster = Database().Monsters.FindOrCreate(id);
        monster.MonsterName = "monster" + std::to_string(id);
        monster.MonsterMaxHp = hp;
        monster.MonsterMaxSp = sp;
        monster.MonsterAttack = attack;
        monster.MonsterDefence = defence;
        monster.MonsterSpirit = spirit;
        monster.MonsterAgility = agility;
        monster.MonsterActions.Clear();
        return monster;
    }
    TLcfMonsterActItem& Act(TLcfMonsterItem& monster, int rating) {
        TLcfMonsterActItem& action = monster.MonsterActions.AddNext();
        action.ActionRating = rating;
        return action;
    }
    // A skill of its base effect alone, without variance, that always succeeds.
    TLcfSkillItem& BattleSkill(int id, std::string name = {}) {
        TLcfSkillItem& skill = Skill(id, std::move(name));
        skill.SkillVariance = 0;
        skill.SkillPhysicalRate = 0;
        skill.SkillMagicalRate = 0;
        skill.SkillSuccessRate = 100;
        return skill;
    }
    // A troop of the given monsters at (x, y) each.
    TLcfMonGroupItem& DbTroop(int id, std::initializer_list<int> monsters) {
        TLcfMonGroupItem& troop = Database().Troops.FindOrCreate(id);
        troop.TroopMembers.Clear();
        int x = 60;
        for (int monster : monsters) {
            TLcfMonGroupMonsterItem& member = troop.TroopMembers.AddNext();
            member.MemberMonster = monster;
            member.MemberX = x;
            member.MemberY = 100;
            x += 40;
        }
        return troop;
    }
    // Party members: actors 1.. with the hero's curves at level 1.
    void PartyOf(int count) {
        for (int id = 1; id <= count; ++id) {
            if (id > 1) {
                TLcfPlayerItem& data = DbActor(id, "Member" + std::to_string(id));
                data.ActorCurves = Database().Actors.FindById(1)->ActorCurves;
            }
            Actor(id);
            Party.AddMember(id);
        }
    }
    TLcfgPlayerItem& Member(int index) { return *Battle.Member(index); }
    TLcfgMonsterItem& Monster(int index) { return Troop.MonsterAt(index); }
    // The troop set up on the default ground; returns the formation it settled on.
    int SetupBattle(int troopId, int formation = FormationNormal, bool firstStrike = false) {
        Troop.SetupTroop(troopId, formation, firstStrike, TPlacementGround{});
        Battle.Formation = formation;
        Battle.FirstStrike = firstStrike;
        return formation;
    }

    TLcfgMonster Troop;
    TBattleContext Battle;
};

} // namespace tavrel::test
