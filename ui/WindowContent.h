// What the list windows show of the party, the actors and the vocabulary. The party and
// actor records fill it in the game; tests give their own lists.
#pragma once

#include <optional>
#include <string>

namespace tavrel {

struct TItemListEntry {
    int ItemId = 0;
    std::string Name;
    int Count = 0;
    bool Usable = false;
};

struct TSkillCost {
    int Value = 0; // SP, or a percentage of maximum SP
    bool Percentage = false;
};

// One actor's line in the skill window's info panel.
struct TActorInfoLine {
    std::string Name;
    int Level = 0;
    std::string Condition;
    int ConditionColor = 0;
    int Hp = 0, MaxHp = 0, HpColor = 0;
    int Sp = 0, MaxSp = 0, SpColor = 0;
};

// Texts are bytes of the game's code page. Every query has a neutral answer, so a source
// need only give what its windows show.
class IWindowContent {
public:
    virtual ~IWindowContent() = default;

    virtual int Gold() { return 0; }
    virtual std::string CurrencyUnit() { return {}; }
    virtual std::string LevelLabel() { return {}; }
    virtual std::string HpLabel() { return {}; }
    virtual std::string SpLabel() { return {}; }

    // Items: with actorId <= 0 the party inventory's item kinds (usable now by the party),
    // else the actor's battle item list (usable by that actor).
    virtual int ItemListLength(int /*actorId*/) { return 0; }
    virtual TItemListEntry ItemListEntry(int /*actorId*/, int /*index*/) { return {}; }
    virtual std::string ItemDescription(int /*itemId*/) { return {}; }

    // Skills of an actor in the actor's order.
    virtual int SkillCount(int /*actorId*/) { return 0; }
    virtual int SkillAt(int /*actorId*/, int /*index*/) { return 0; }
    virtual std::string SkillName(int /*skillId*/) { return {}; }
    virtual std::string SkillDescription(int /*skillId*/) { return {}; }
    virtual int SkillType(int /*skillId*/) { return 0; }
    virtual TSkillCost SkillCost(int /*skillId*/) { return {}; }
    virtual bool CanUseSkill(int /*actorId*/, int /*skillId*/) { return false; }
    virtual bool HalfSpCost(int /*actorId*/) { return false; }
    virtual TActorInfoLine ActorInfo(int /*actorId*/) { return {}; }

    // Message text codes: a variable's value, the first party member (0 with an empty party) and
    // any actor's name; a missing actor raises the actor table's message.
    virtual int Variable(int /*id*/) { return 0; }
    virtual int LeaderId() { return 0; }
    virtual std::string ActorName(int /*actorId*/) { return {}; }

    // The 0-based position of a battle command among the database's skill-subset commands
    // (kind 2), or none when the command is of another kind.
    virtual std::optional<int> SkillSubsetPosition(int /*commandId*/) { return std::nullopt; }
};

// The installed content (Services().WindowContent); until one is installed, the running game's.
IWindowContent& WindowContent();

} // namespace tavrel
