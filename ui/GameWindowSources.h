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
    // The battle settings (small and translucent battle windows, layout) keep their neutral
    // answers until the database holds its battle settings record.
};

// Gold, currency unit, labels and the party's item kinds with their counts. Names, use
// rules, descriptions and the actors' lists come with the item, skill and actor records; a
// subclass adds them.
class TGameWindowContent : public IWindowContent {
public:
    int Gold() override;
    std::string CurrencyUnit() override;
    std::string LevelLabel() override;
    std::string HpLabel() override;
    std::string SpLabel() override;
    int ItemListLength(int actorId) override;
    TItemListEntry ItemListEntry(int actorId, int index) override;
};

} // namespace tavrel
