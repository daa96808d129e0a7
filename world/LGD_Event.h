// The runtime copies of the current map's events: which page each shows, what a page change does to the
// character, the trigger kinds, starting and touch checks, and how events move on their own. Rebuilt at
// every map entry; saved with the map state.
#pragma once

#include <cstdint>
#include <memory>

#include "data/Catalog.h"
#include "data/LookupMessages.h"
#include "data/map/LcfEvent.h"
#include "world/LGD_Character.h"
#include "world/LGD_ScriptData.h"

namespace tavrel {

// Trigger kinds of a page; an event without a page reports TriggerNone.
enum TEventTrigger : int {
    TriggerActionKey = 0,
    TriggerPlayerTouch = 1,
    TriggerEventTouch = 2,
    TriggerAutoStart = 3,
    TriggerParallel = 4,
    TriggerNone = 5,
};

// The conditions of a page against the running game.
bool PageConditionsHold(const TLcfEventCondition& condition);

class TLcfgEventItem : public TLcfgCharacter {
public:
    std::uint8_t Started;
    std::int32_t OwnRouteIndex;
    std::uint8_t StartedByKey;
    // The interpreter of a parallel page; a page change empties it.
    TLcfgScriptState Parallel;

    // The map file's event of the same id and the page shown; neither is saved.
    const TLcfEventItem* Source = nullptr;
    const TLcfEventPageItem* Page = nullptr;

    TLcfgEventItem();
    const TChunkSchema& Schema() const override;
    void Reset() override;

    // A new runtime event of the map: position from the file, then its page.
    void SetupFromSource(int mapId, const TLcfEventItem& source);
    // After reading from a save: the file's event again, then its page; the saved state stays unless the
    // page changed.
    void AttachSource(const TLcfEventItem* source);

    void SelectPage();
    // Index of the shown page in the event's page list, counting from 1; 0 for none.
    int PageIndex() const;
    int TriggerKind() const;
    void Start();
    void CheckTouchHere();
    void CheckTouchAhead();
    // The page has more than its end line.
    bool PageHasScript() const;

    void MoveStep(int direction) override;
    void UpdateSelfMovement() override;
    void UpdateFacing() override;
    void Update() override;
    void Draw(TVendelBoard& board) override;

private:
    // The last page of the file's event whose conditions hold; nullptr for none.
    const TLcfEventPageItem* WinningPage() const;
    void ApplyPage(const TLcfEventPageItem& page, const TLcfEventPageItem* old);
};

class TLcfgEvent : public TCatalogOf<TLcfgEventItem> {
public:
    TLcfgEvent() : TCatalogOf(LookupMessage::Event) {}
    // Every event chooses its page again, in list order.
    void RefreshPages();
    // The same for the events whose page choice may have changed since the last refresh: those whose pages
    // read a switch or variable written since (the system state's log), and every event whose pages read
    // anything else. Equivalent to RefreshPages, and what scripts call after each change.
    void RefreshChangedPages();

    std::unique_ptr<TCatalogItem> CreateItem(std::int32_t id) const override;
    std::unique_ptr<TCatalogItem> CreateItemToRead(std::int32_t id) const override;
    // How many records the list has made: a list that was replaced (read, assigned, made anew) tells the
    // map's tile index so, even when it holds as many events as before.
    std::uint64_t RecordsMade() const { return RecordsMade_; }

private:
    void BuildInputIndex();

    mutable std::uint64_t RecordsMade_ = 0;
    // Which events (list positions) read each switch and variable in their pages' conditions, and which read
    // items, actors or timers (always chosen again). Built for the list and sources as they are.
    std::uint64_t IndexMade_ = ~std::uint64_t{0};
    std::uint64_t IndexSources_ = 0;
    std::vector<std::pair<int, int>> SwitchReaders_;   // (switch id, position), sorted
    std::vector<std::pair<int, int>> VariableReaders_; // (variable id, position), sorted
    std::vector<int> AlwaysChosen_;
    std::vector<int> Marked_;
};

} // namespace tavrel
