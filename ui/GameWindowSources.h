// The window environment and content of the running game: the system state's scene, system
// graphic, message option and cursor sound; the party's gold and items; the vocabulary.
#pragma once

#include "ui/WindowContent.h"
#include "ui/WindowEnvironment.h"

namespace tavrel {

class TGameWindowEnvironment : public IWindowEnvironment {
public:
    TLcfSystemGraphic& SystemGraphic() override;
    int CurrentScene() override;
    int MessageTransparency() override;
    void PlayCursorSound() override;
    void PlayDecisionSound() override;
    void PlayCancelSound() override;
    void PlayBuzzerSound() override;
    int MessagePosition() override;
    bool MessageKeepPlayerVisible() override;
    int PlayerScreenY() override;
    TVendelSheet* MessageFace() override;
    bool MessageFaceRight() override;
    bool PrintsAtOnce() override;
    void SetVariable(int id, int value) override;
    bool BattleWindowSmall() override;
    bool BattleWindowTransparent() override;
    int BattleLayout() override;
};

// Gold, currency unit, labels, the party's items, the database's items, skills and battle
// commands, and the runtime actors' skill lists, usability and info line.
class TGameWindowContent : public IWindowContent {
public:
    int Gold() override;
    std::string CurrencyUnit() override;
    std::string LevelLabel() override;
    std::string HpLabel() override;
    std::string SpLabel() override;
    int ItemListLength(int actorId) override;
    TItemListEntry ItemListEntry(int actorId, int index) override;
    std::string ItemDescription(int itemId) override;
    std::string SkillName(int skillId) override;
    std::string SkillDescription(int skillId) override;
    int SkillType(int skillId) override;
    TSkillCost SkillCost(int skillId) override;
    std::optional<int> SkillSubsetPosition(int commandId) override;
    int Variable(int id) override;
    int LeaderId() override;
    // The runtime actors' part (GameWindowActors.cpp); an actor missing from the table has no skills.
    int SkillCount(int actorId) override;
    int SkillAt(int actorId, int index) override;
    bool CanUseSkill(int actorId, int skillId) override;
    bool HalfSpCost(int actorId) override;
    TActorInfoLine ActorInfo(int actorId) override;
    std::string ActorName(int actorId) override;
};

} // namespace tavrel
