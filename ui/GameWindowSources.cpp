#include "ui/GameWindowSources.h"

#include "data/LD_Database.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"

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
    return System().ActiveScene;
}

int TGameWindowEnvironment::MessageTransparency() {
    return System().MessageTransparent;
}

void TGameWindowEnvironment::PlayCursorSound() {
    System().PlaySound(System().CursorSound());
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
    return actorId <= 0 ? PartyInfo().ItemKindCount() : 0;
}

TItemListEntry TGameWindowContent::ItemListEntry(int actorId, int index) {
    if (actorId > 0 || index < 0 || index >= PartyInfo().ItemKindCount()) return {};
    TItemListEntry entry;
    entry.ItemId = PartyInfo().ItemIdAt(index);
    entry.Count = PartyInfo().ItemCountAt(index);
    return entry;
}

} // namespace tavrel
