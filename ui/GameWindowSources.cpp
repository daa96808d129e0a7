/*
 * Answers the windows' questions out of the running game: the environment half covers sounds,
 * message options and battle layout, the content half gold, items, skills and labels. Each call
 * asks the system state, party, actors or database again and nothing is cached here, so a change
 * shows at the next question. Item and skill lookups that find no record give empty text, zero or
 * a default value.
 */
#include "ui/GameWindowSources.h"

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "party/LGD_System.h"
#include "platform/MultiInput.h"
#include "platform/StartupFlags.h"
#include "world/LGD_Party.h"

namespace tavrel {

namespace {

// Vocabulary terms the windows show.
constexpr int CurrencyUnitTerm = 95;
constexpr int LevelTerm = 128;
constexpr int HpTerm = 129;
constexpr int SpTerm = 130;

} // namespace

TLcfSystemGraphic& TGameWindowEnvironment::SystemGraphic() {
    return System().SystemGraphic();
}

int TGameWindowEnvironment::CurrentScene() {
    return ActiveScene();
}

int TGameWindowEnvironment::MessageTransparency() {
    return System().MessageTransparent;
}

void TGameWindowEnvironment::PlayCursorSound() {
    System().PlaySound(System().CursorSound());
}

void TGameWindowEnvironment::PlayDecisionSound() {
    System().PlaySound(System().DecisionSound());
}

void TGameWindowEnvironment::PlayCancelSound() {
    System().PlaySound(System().CancelSound());
}

void TGameWindowEnvironment::PlayBuzzerSound() {
    System().PlaySound(System().BuzzerSound());
}

int TGameWindowEnvironment::MessagePosition() {
    return System().MessagePosition;
}

bool TGameWindowEnvironment::MessageKeepPlayerVisible() {
    return System().MessageKeepPlayerVisible != 0;
}

int TGameWindowEnvironment::PlayerScreenY() {
    return PlayerCharacter().ScreenY();
}

// Null means that no face is shown, so a caller must test the pointer before drawing. Otherwise it
// points at the system state's own sheet, which the caller does not own.
TVendelSheet* TGameWindowEnvironment::MessageFace() {
    return System().FaceShown() ? &System().FaceSheet() : nullptr;
}

bool TGameWindowEnvironment::MessageFaceRight() {
    return System().FaceRight();
}

bool TGameWindowEnvironment::PrintsAtOnce() {
    // Both conditions are needed: outside test play Shift has no effect here, and in test play it
    // works for as long as it is held, not just on the first press.
    return StartupFlags().TestPlayMode && Input().Held().Has(TButton::Shift);
}

void TGameWindowEnvironment::SetVariable(int id, int value) {
    System().SetVariable(id, value);
}

bool TGameWindowEnvironment::BattleWindowSmall() {
    // Only the value 1 counts as small, while the transparency setting below counts as on for any
    // value but 0.
    return Database().BattleSettings.BattleWindowSmall == 1;
}

bool TGameWindowEnvironment::BattleWindowTransparent() {
    return Database().BattleSettings.BattleWindowTransparent != 0;
}

int TGameWindowEnvironment::BattleLayout() {
    return Database().BattleSettings.BattleLayout;
}

int TGameWindowContent::Gold() {
    return PartyInfo().Gold();
}

std::string TGameWindowContent::CurrencyUnit() {
    return Database().Vocabulary.Term(CurrencyUnitTerm);
}

std::string TGameWindowContent::LevelLabel() {
    return Database().Vocabulary.Term(LevelTerm);
}

std::string TGameWindowContent::HpLabel() {
    return Database().Vocabulary.Term(HpTerm);
}

std::string TGameWindowContent::SpLabel() {
    return Database().Vocabulary.Term(SpTerm);
}

int TGameWindowContent::ItemListLength(int actorId) {
    // Counts kinds of item, not pieces, to match the indexes that ItemListEntry takes. Both
    // methods must split on the actor id in the same way, or a list would be measured from one
    // source and filled from the other.
    if (actorId <= 0) return PartyInfo().ItemKindCount();
    const TLcfgPlayerItem* actor = Actors().FindById(actorId);
    return actor ? static_cast<int>(actor->BattleItems.size()) : 0;
}

// Without an actor the party's inventory (the menu); with one the actor's battle item list, which the
// battle builds when the item command opens.
TItemListEntry TGameWindowContent::ItemListEntry(int actorId, int index) {
    TItemListEntry entry;
    if (actorId <= 0) {
        if (index < 0 || index >= PartyInfo().ItemKindCount()) return {};
        entry.ItemId = PartyInfo().ItemIdAt(index);
        entry.Count = PartyInfo().ItemCountAt(index);
        // An id without a database record keeps its id and count, but its name and usability stay
        // at their defaults.
        if (const TLcfItemItem* item = Database().Items.FindById(entry.ItemId)) {
            entry.Name = item->ItemName;
            // In the menu the party decides whether the item can be used, and the check also gets
            // the skill that the item refers to.
            entry.Usable = PartyInfo().CanUseItem(*item, Database().Skills.FindById(item->ItemSkill));
        }
        return entry;
    }
    TLcfgPlayerItem* actor = Actors().FindById(actorId);
    if (!actor || index < 0 || index >= static_cast<int>(actor->BattleItems.size())) return {};
    entry.ItemId = actor->BattleItems[static_cast<std::size_t>(index)];
    // Items and counts are two parallel lists, and the second may be shorter. With three items and
    // two counts, index 2 gives its item with a count of 0.
    entry.Count = index < static_cast<int>(actor->BattleItemCounts.size())
                      ? actor->BattleItemCounts[static_cast<std::size_t>(index)]
                      : 0;
    if (const TLcfItemItem* item = Database().Items.FindById(entry.ItemId)) {
        entry.Name = item->ItemName;
        // In battle the question goes to this one actor, not to the party as in the branch above.
        entry.Usable = actor->CanUseItem(entry.ItemId);
    }
    return entry;
}

std::string TGameWindowContent::ItemDescription(int itemId) {
    const TLcfItemItem* item = Database().Items.FindById(itemId);
    return item ? item->ItemDescription : std::string();
}

std::string TGameWindowContent::SkillName(int skillId) {
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    return skill ? skill->SkillName : std::string();
}

std::string TGameWindowContent::SkillDescription(int skillId) {
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    return skill ? skill->SkillDescription : std::string();
}

int TGameWindowContent::SkillType(int skillId) {
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    return skill ? skill->SkillType : 0;
}

TSkillCost TGameWindowContent::SkillCost(int skillId) {
    const TLcfSkillItem* skill = Database().Skills.FindById(skillId);
    if (!skill) return {};
    // The flag in the result tells which of the skill's two costs the number is. A skill with
    // SkillSpPercent set and SkillSpCostPercent 25 gives {25, true}; with SkillSpPercent at 0 and
    // SkillSpCost 8 it gives {8, false}.
    if (skill->SkillSpPercent != 0) return {skill->SkillSpCostPercent, true};
    return {skill->SkillSpCost, false};
}

int TGameWindowContent::Variable(int id) {
    return System().GetVariable(id);
}

int TGameWindowContent::LeaderId() {
    return PartyInfo().MemberIdAt(0);
}

std::string TGameWindowContent::ActorName(int actorId) {
    return PartyInfo().ActorById(actorId).Name();
}

// Finds a command's place among the skill subset commands alone, in database order. If the first
// command is of another kind and the next two are subsets, the third command's id gives 1, the
// second's gives 0, and the first's gives no value. An id that is not in the list gives no value
// either.
std::optional<int> TGameWindowContent::SkillSubsetPosition(int commandId) {
    int position = 0;
    for (const TLcfBattleCMDItem& command : Database().BattleSettings.BattleCommands) {
        if (command.Id == commandId) {
            if (command.CommandKind != CommandSkillSubset) return std::nullopt;
            return position;
        }
        // Counted after the id test, so a command does not count itself and the first subset has
        // position 0.
        if (command.CommandKind == CommandSkillSubset) ++position;
    }
    return std::nullopt;
}

} // namespace tavrel
