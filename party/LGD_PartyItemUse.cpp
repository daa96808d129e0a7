// Which items the party may use in the scene that is running, and what one use consumes.
#include <algorithm>

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"

namespace tavrel {

namespace {

// Scopes 2, 3 and 4 pass; 0, 1 and 5 upwards do not.
bool AimsAtAllies(const TLcfSkillItem& skill) {
    return skill.SkillScope >= 2 && skill.SkillScope <= 4;
}

// One nonzero entry in SkillStates is enough, and an empty list counts as no state change.
bool ChangesStateOrHpOrSp(const TLcfSkillItem& skill) {
    return skill.SkillAffectHp != 0 || skill.SkillAffectSp != 0 ||
           std::any_of(skill.SkillStates.begin(), skill.SkillStates.end(),
                       [](std::uint8_t s) { return s != 0; });
}

} // namespace

void TLcfgPartyInfo::UseItem(const TLcfItemItem& item) {
    UseItem(item.Id, item.ItemUses, item.ItemUseSkill != 0);
}

void TLcfgPartyInfo::UseItem(int itemId) {
    UseItem(Database().Items.GetById(itemId));
}

// Ids below 1 answer false before the lookup, where a missing item raises a message. The skill is
// fetched only for items that need one, so a leftover ItemSkill on a medicine is not looked up.
bool TLcfgPartyInfo::CanUseItem(int itemId) {
    if (itemId < 1) return false;
    const TDEZEVEROVED& db = Database();
    const TLcfItemItem& item = db.Items.GetById(itemId);
    const bool needsSkill = item.ItemUseSkill != 0 || item.ItemType == ItemSpecial;
    return CanUseItem(item, needsSkill ? &db.Skills.GetById(item.ItemSkill) : nullptr);
}

// One and the same member must pass both tests; an empty party gives false.
bool TLcfgPartyInfo::SomeMemberMayUse(int itemId) {
    for (int i = 0; i < PartySize_; ++i) {
        const IPartyMember* member = MemberAt(i);
        if (member->MayUseItem(itemId) && member->CanAct()) return true;
    }
    return false;
}

bool TLcfgPartyInfo::CanUseItem(const TLcfItemItem& item, const TLcfSkillItem* skill) {
    if (item.Id < 1) return false;
    const int scene = ActiveScene();
    if (scene == SceneMenu) {
        // A skill of scope 2 to 4 settles it whatever the item type. With another scope the type
        // decides, so a type not listed below ends in false.
        if (item.ItemUseSkill != 0 && skill != nullptr && AimsAtAllies(*skill)) return true;
        switch (item.ItemType) {
        case ItemMedicine:
        case ItemSkillBook:
        case ItemSeed:
            return true;
        case ItemSwitchOn:
            return item.ItemSwitchOnMap != 0;
        case ItemSpecial: {
            if (skill == nullptr) return false;
            // Without a world this is false, and the && chains below then stop before they reach
            // World_.
            const bool onFoot = World_ != nullptr && !World_->PartyInVehicle();
            switch (skill->SkillType) {
            case SkillTeleport:
                // One known target is not enough; there must be at least two.
                return System().TeleportAllowed != 0 && onFoot && World_->KnownTeleportTargets() > 1;
            case SkillEscape:
                return System().EscapeAllowed != 0 && onFoot && World_->HasEscapeTarget();
            case SkillSwitchOn:
                return skill->SkillUsableOnMap != 0;
            default:
                return skill->SkillScope > 1 && ChangesStateOrHpOrSp(*skill) && SomeMemberMayUse(item.Id);
            }
        }
        default:
            return false;
        }
    }
    if (scene == SceneBattle) {
        // In battle the flag alone decides: the skill is not examined and may be null.
        if (item.ItemUseSkill != 0) return true;
        switch (item.ItemType) {
        case ItemMedicine:
            return item.ItemFieldOnly == 0;
        case ItemSwitchOn:
            return item.ItemSwitchInBattle != 0;
        case ItemSpecial:
            return skill != nullptr && (skill->IsNormalSkill() || (skill->SkillType == SkillSwitchOn &&
                                                                   skill->SkillUsableInBattle != 0));
        default:
            return false;
        }
    }
    return false;
}

} // namespace tavrel
