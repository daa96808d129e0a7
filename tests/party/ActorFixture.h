// A small database of actors, classes, items, skills and states, and an actor table on a party and message
// pool of its own, for the actor tests and benchmark.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "party/LcfMessagePool.h"

namespace tavrel::test {

inline void SetCurve(TParamCurves& curves, int curve, const std::function<int(int)>& byLevel) {
    for (int level = 1; level <= CurveLevels; ++level)
        curves[static_cast<std::size_t>(curve * CurveLevels + level - 1)] =
            static_cast<std::uint16_t>(byLevel(level));
}

// Lists of byte-per-id flags with the given ids set.
inline void SetMembers(std::int32_t& count, std::vector<std::uint8_t>& list, std::initializer_list<int> ids,
                       int size = 0) {
    int last = size;
    for (int id : ids)
        last = std::max(last, id);
    list.assign(static_cast<std::size_t>(last), 0);
    for (int id : ids)
        list[static_cast<std::size_t>(id - 1)] = 1;
    count = last;
}

class TActorWorld {
public:
    TActorWorld() {
        Database().ResetDatabase();
        // Switches and variables another test of the same program set would otherwise still be on.
        System().Reset();
        Players.SetParty(&Party);
        Players.SetMessages(&Pool);
        Party.SetActorRoster(&Players);
        TLcfVocabulary& words = Database().Vocabulary;
        words.SetTerm(123, "Lv");
        words.SetTerm(36, " up!");
        words.SetTerm(37, " learned.");
        words.SetTerm(126, "Normal");
        // Actor 1: HP 100 + 10 per level, SP 20 + level, attack 10 + level, defence, spirit, agility 50.
        TLcfPlayerItem& hero = DbActor(1, "Hero");
        SetCurve(hero.ActorCurves, CurveMaxHp, [](int l) { return 100 + 10 * l; });
        SetCurve(hero.ActorCurves, CurveMaxSp, [](int l) { return 20 + l; });
        SetCurve(hero.ActorCurves, CurveAttack, [](int l) { return 10 + l; });
        for (int c : {CurveDefence, CurveSpirit, CurveAgility})
            SetCurve(hero.ActorCurves, c, [](int) { return 50; });
        hero.ActorExpBase = 30;
        hero.ActorExpInflation = 20;
        hero.ActorExpCorrection = 0;
        SetActiveScene(SceneMap);
    }
    ~TActorWorld() {
        SetActiveScene(SceneMap);
        Database().ResetDatabase();
    }

    TLcfPlayerItem& DbActor(int id, std::string name) {
        TLcfPlayerItem& actor = Database().Actors.FindOrCreate(id);
        actor.ActorName = std::move(name);
        return actor;
    }
    TLcfItemItem& Item(int id, int type, std::string name = {}) {
        TLcfItemItem& item = Database().Items.FindOrCreate(id);
        item.ItemType = static_cast<std::uint8_t>(type);
        item.ItemName = name.empty() ? "item" + std::to_string(id) : std::move(name);
        return item;
    }
    TLcfStatusItem& State(int id, int priority, std::string name = {}) {
        TLcfStatusItem& state = Database().States.FindOrCreate(id);
        state.StatePriority = priority;
        state.StateName = name.empty() ? "state" + std::to_string(id) : std::move(name);
        return state;
    }
    TLcfSkillItem& Skill(int id, std::string name = {}) {
        TLcfSkillItem& skill = Database().Skills.FindOrCreate(id);
        skill.SkillName = name.empty() ? "skill" + std::to_string(id) : std::move(name);
        return skill;
    }
    TLcfJobItem& Class(int id) { return Database().Classes.FindOrCreate(id); }
    // The runtime actor at its database state.
    TLcfgPlayerItem& Actor(int id = 1) {
        TLcfgPlayerItem& actor = Players.FindOrCreate(id);
        actor.Reset();
        return actor;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        while (Pool.Count() > 0)
            lines.push_back(Pool.Pop());
        return lines;
    }

    TLcfgPartyInfo Party;
    TLcfMessagePool Pool;
    TLcfgPlayer Players;
};

} // namespace tavrel::test
