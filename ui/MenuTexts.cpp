/*
 * Looks up vocabulary terms and party members for the menu windows and formats experience as text.
 */
#include "ui/MenuTexts.h"

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"

namespace tavrel {

const std::string& MenuTerm(int id) {
    return Database().Vocabulary.Term(id);
}

std::string ExperienceText(const TLcfgPlayerItem& actor) {
    // The highest level has no next threshold; the dashes are as wide as the two seven-digit
    // numbers.
    if (actor.Level >= actor.MaxLevel()) return "-------/-------";
    return MenuFormat("%7d/%7d", actor.Exp, actor.ExpForLevel(actor.Level + 1));
}

TLcfgPlayerItem* MenuMember(int position) {
    const int id = PartyInfo().MemberIdAt(position);
    // Ids of 0 or less stand for no member.
    if (id <= 0) return nullptr;
    return static_cast<TLcfgPlayerItem*>(Actors().FindById(id));
}

int MenuPositionOf(int actorId) {
    TLcfgPartyInfo& party = PartyInfo();
    for (int i = 0; i < party.PartySize(); ++i)
        if (party.MemberIdAt(i) == actorId) return i;
    return -1;
}

} // namespace tavrel
