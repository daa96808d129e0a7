/*
 * Decides which page each map event shows and runs the event by it: starting, touch checks and
 * self movement. SelectPage takes the last page whose conditions hold, and ApplyPage copies that
 * page's look and movement into the character; Update steps a parallel page's interpreter before
 * the character's own update. Start raises Started and Locked, and a page change drops them. The
 * list chooses pages again from the system state's log of written switches and variables, through
 * an index that is made anew when records or sources change.
 */
#include "world/LGD_Event.h"

#include <algorithm>
#include <string>

#include "data/ChunkSchema.h"
#include "data/map/CompareOperator.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_System.h"
#include "platform/Random.h"
#include "platform/RunLog.h"
#include "world/FieldScripts.h"
#include "world/FieldServices.h"
#include "world/LGD_Party.h"
#include "world/WorldMapPort.h"

namespace tavrel {

namespace {

enum TMoveType : int {
    MoveFixed = 0,
    MoveRandom = 1,
    MoveUpDown = 2,
    MoveLeftRight = 3,
    MoveTowardPlayer = 4,
    MoveAwayFromPlayer = 5,
    MoveOwnRoute = 6,
};

// Counts every time an event is given its map file's event: the page-input index is made again then.
std::uint64_t SourcesAttached = 0;

// If R(4) gives 0 to 3, the wait is 3/5 to 6/5 of the plain one: 100 becomes 60, 80, 100 or 120.
// Multiplying before dividing keeps the fraction.
int RandomWaitFor(int frequency) {
    return (Random().R(4) + 3) * FrequencyWait(frequency) / 5;
}

} // namespace

bool PageConditionsHold(const TLcfEventCondition& c) {
    const TLcfgSystem& system = System();
    TLcfgPartyInfo& party = PartyInfo();
    // Each test counts only when its flag is set, so a page with no flags holds at once.
    if ((c.ConditionFlags & ConditionOnSwitchA) && !system.GetSwitch(c.ConditionSwitchA)) return false;
    if ((c.ConditionFlags & ConditionOnSwitchB) && !system.GetSwitch(c.ConditionSwitchB)) return false;
    if ((c.ConditionFlags & ConditionOnVariable) &&
        // A page of an unknown operator is not held back by it.
        !CompareByOperator(system.GetVariable(c.ConditionVariable), c.ConditionValue, c.ConditionCompare)
             .value_or(true))
        return false;
    if ((c.ConditionFlags & ConditionOnItem) && !party.HasItem(c.ConditionItem)) return false;
    if ((c.ConditionFlags & ConditionOnActor) && !party.IsMember(c.ConditionActor)) return false;
    // Timer conditions hold when the timer is at the limit or below: with a limit of 10, 11
    // seconds fail and 10 pass.
    if ((c.ConditionFlags & ConditionOnTimer1) && party.TimerSeconds(0) > c.ConditionTimer1) return false;
    if ((c.ConditionFlags & ConditionOnTimer2) && party.TimerSeconds(1) > c.ConditionTimer2) return false;
    return true;
}

TLcfgEventItem::TLcfgEventItem() {
    // Started, OwnRouteIndex and StartedByKey have no initialisers; this call gives them their
    // first values.
    TLcfgEventItem::Reset();
}

const TChunkSchema& TLcfgEventItem::Schema() const {
    using Self = TLcfgEventItem;
    // Built once, on the first call. The character's entries come first and the event's own are
    // added behind them, so one schema covers both.
    static const TChunkSchema schema = [this] {
        std::vector<TChunkEntry> entries = TLcfgCharacter::Schema().Entries();
        const std::vector<TChunkEntry> own{
            LCF_FLAG(101, Started, 0),
            LCF_INT(102, OwnRouteIndex, 0),
            LCF_FLAG(103, StartedByKey, 0),
            LCF_RECORD(108, Parallel),
        };
        entries.insert(entries.end(), own.begin(), own.end());
        return TChunkSchema(std::move(entries));
    }();
    return schema;
}

// Source is left alone, so the event can still choose a page from the same map file event
// afterwards.
void TLcfgEventItem::Reset() {
    TLcfgCharacter::Reset();
    Started = 0;
    OwnRouteIndex = 0;
    StartedByKey = 0;
    Page = nullptr;
    Parallel.Reset();
}

void TLcfgEventItem::SetupFromSource(int mapId, const TLcfEventItem& source) {
    ++SourcesAttached;
    Source = &source;
    SetId(source.Id);
    MapId = mapId;
    PlaceAt(source.EventX, source.EventY);
    Started = 0;
    OwnRouteIndex = 0;
    StartedByKey = 0;
    // With no old page, SelectPage cannot stop at its test for an unchanged page, so ApplyPage
    // runs in full.
    Page = nullptr;
    SelectPage();
}

void TLcfgEventItem::AttachSource(const TLcfEventItem* source) {
    ++SourcesAttached;
    Source = source;
    // The saved state is the state of the page the event showed; it is kept when the same page still
    // wins.
    Page = WinningPage();
    // With no winning page this takes SelectPage's empty branch: the marks go down and the event
    // lets others through.
    if (!Page) SelectPage();
}

const TLcfEventPageItem* TLcfgEventItem::WinningPage() const {
    if (!Source) return nullptr;
    // Walked from the back, so the first hit is the last page that holds: when pages 1 and 2 of
    // three hold, 2 is shown.
    for (int i = Source->EventPages.Count() - 1; i >= 0; --i) {
        const TLcfEventPageItem* page = Source->EventPages.ItemAt(i);
        if (PageConditionsHold(page->PageCondition)) return page;
    }
    return nullptr;
}

void TLcfgEventItem::SelectPage() {
    const TLcfEventPageItem* candidate = WinningPage();
    // The graphic stays as it was, but without a page Update and Draw return at once. Through lets
    // others pass and takes the event out of the map's TileEventAt.
    if (!candidate) {
        Started = 0;
        Locked = 0;
        Page = nullptr;
        Through = 1;
        return;
    }
    // Applying the shown page again would drop the lock of a started event and empty its parallel
    // interpreter.
    if (candidate == Page) return;
    const TLcfEventPageItem* old = Page;
    ApplyPage(*candidate, old);
}

void TLcfgEventItem::ApplyPage(const TLcfEventPageItem& page, const TLcfEventPageItem* old) {
    Page = &page;
    Started = 0;
    Locked = 0;
    GraphicName = page.PageGraphic;
    GraphicIndex = page.PageGraphicIndex;
    // The direction is taken over only by an event that stands still, and only when the new page
    // differs from the old in direction or pattern. Otherwise an event that has turned keeps its
    // way, and a step under way keeps its direction.
    if (MoveRemaining == 0 &&
        (!old || old->PageDirection != page.PageDirection || old->PagePattern != page.PagePattern)) {
        MoveDirection = page.PageDirection;
        Facing = page.PageDirection;
    }
    if (page.PageAnimationType == 4 || page.PageAnimationType == 5) AnimFrame = page.PagePattern;
    Transparency = page.PageTransparent ? 3 : 0;
    MoveFrequency = page.PageMoveFrequency;
    Layer = page.PageLayer;
    ForbidOverlap = page.PageNoOverlap;
    AnimType = page.PageAnimationType;
    FacingLocked = (AnimType == 2 || AnimType == 3 || AnimType == 4) ? 1 : 0;
    // Sets the picture's direction even when the test above was not met, as in mid-step.
    // MoveDirection may still differ from it.
    if (FacingLocked) Facing = page.PageDirection;
    MoveSpeed = page.PageMoveSpeed;
    // With a frequency wait of 100, an own route waits 50, random movement a drawn share of it,
    // and the rest the full 100.
    switch (page.PageMoveType) {
    case MoveRandom:
        MaxStopCount = RandomWaitFor(MoveFrequency);
        break;
    case MoveOwnRoute:
        MaxStopCount = FrequencyWait(MoveFrequency) / 2;
        break;
    default:
        MaxStopCount = FrequencyWait(MoveFrequency);
        break;
    }
    // An equal route goes on from where it stood; for another route the old index would point at
    // an unrelated command.
    if (!old || !SameRoute(old->PageMoveRoute, page.PageMoveRoute)) OwnRouteIndex = 0;
    // Takes back the 1 that SelectPage sets while no page holds.
    Through = ThroughByRoute;
    // The page change may come from this very interpreter while Update is stepping it, so the
    // reset is asked for rather than done on the spot.
    Parallel.RequestReset();
}

int TLcfgEventItem::PageIndex() const {
    if (!Page || !Source) return 0;
    for (int i = 0; i < Source->EventPages.Count(); ++i)
        if (Source->EventPages.ItemAt(i) == Page) return i + 1;
    return 0;
}

int TLcfgEventItem::TriggerKind() const {
    return Page ? static_cast<int>(Page->PageTrigger) : static_cast<int>(TriggerNone);
}

bool TLcfgEventItem::PageHasScript() const {
    return Page && Page->Script.LineCount() > 1;
}

// Only marks the event as started; the script is not run here. Locked keeps UpdateSelfMovement
// from moving it meanwhile. A page with nothing but its end line is refused, so it does not lock
// the event.
void TLcfgEventItem::Start() {
    if (!Active || Started) return;
    if (!PageHasScript()) return;
    Started = 1;
    Locked = 1;
    LogRunEvent("event " + std::to_string(MapId) + ":" + std::to_string(Id) + " start");
    const int trigger = TriggerKind();
    if (trigger != TriggerAutoStart && trigger != TriggerParallel && !FacingLocked &&
        Page->PageAnimationType != 5) {
        // The event looks at the player without losing its way. FaceTowardPlayer changes
        // MoveDirection, that goes into Facing, and the kept direction is put back: an event
        // heading right with the player below it looks down and still heads right.
        const std::uint8_t keep = MoveDirection;
        FaceTowardPlayer();
        Facing = MoveDirection;
        MoveDirection = keep;
    }
}

void TLcfgEventItem::CheckTouchHere() {
    if (FieldServices().InterpreterRunning()) return;
    TLcfgParty& player = PlayerCharacter();
    // Layer 1 events are left to CheckTouchAhead, which tests the tile in front instead of the
    // shared one.
    if (player.X != X || player.Y != Y || Layer == 1 || TriggerKind() != TriggerEventTouch) return;
    if (player.RouteForced) return;
    // The movement wait begins anew even when Start refuses.
    StopCount = 0;
    Start();
    StartedByKey = 0;
}

void TLcfgEventItem::CheckTouchAhead() {
    if (FieldServices().InterpreterRunning()) return;
    if (Layer != 1 || TriggerKind() != TriggerEventTouch) return;
    IWorldMap& map = WorldMap();
    // On a looping map 20 wide, an event at x 19 facing right tests x 0.
    const int x = map.WrapX(X + DirectionDx(MoveDirection));
    const int y = map.WrapY(Y + DirectionDy(MoveDirection));
    TLcfgParty& player = PlayerCharacter();
    if (player.X != x || player.Y != y) return;
    StopCount = 0;
    Start();
    StartedByKey = 0;
}

void TLcfgEventItem::MoveStep(int direction) {
    TLcfgCharacter::MoveStep(direction);
    // A step that got under way leaves MoveRemaining above 0. At 0 it was refused, and the player
    // may be what stands ahead.
    if (MoveRemaining == 0) CheckTouchAhead();
}

void TLcfgEventItem::UpdateSelfMovement() {
    if (!Page) return;
    RunMoveRoute(ForcedRoute, RouteIndex, true);
    if (TriggerKind() == TriggerAutoStart) {
        // Tried on each call; Start ignores an event that is already started.
        Start();
        StartedByKey = 0;
    }
    if (MoveRemaining > 0) return;
    CheckTouchHere();
    if (!Page || Locked || RouteForced || Page->PageMoveType == MoveFixed || StopCount < MaxStopCount) return;
    if (FieldServices().InterpreterRunning() && !System().EventsKeepMoving) return;
    const int moveType = Page->PageMoveType;
    const std::uint8_t d0 = MoveDirection;
    switch (moveType) {
    case MoveRandom: {
        // For r from 0 to 9: two in ten turn left, two turn right, one turns around, three go
        // straight on and two take no step.
        const int r = Random().R(10);
        if (r <= 1)
            TurnLeft();
        else if (r <= 3)
            TurnRight();
        else if (r == 4)
            TurnAround();
        else if (r >= 8) {
            // No step, but the wait starts part of the way in. The lower bound of 1 keeps a zero
            // wait from being passed to R.
            StopCount = Random().R(std::max(MaxStopCount, 1));
            return;
        }
        MoveStep(MoveDirection);
        break;
    }
    case MoveUpDown:
    case MoveLeftRight: {
        // An event facing off its axis is first put on it, down or right.
        if (moveType == MoveUpDown && MoveDirection != DirUp && MoveDirection != DirDown)
            MoveDirection = DirDown;
        if (moveType == MoveLeftRight && MoveDirection != DirRight && MoveDirection != DirLeft)
            MoveDirection = DirRight;
        MoveStep(MoveDirection);
        // A blocked event keeps trying its own way first. With a wait of 100 it tries from 100 on,
        // and from 120 it also tries the opposite way.
        if (MoveRemaining == 0 && StopCount >= FrequencyWait(MoveFrequency) + 20) {
            TurnAround();
            MoveStep(MoveDirection);
        }
        break;
    }
    case MoveTowardPlayer:
    case MoveAwayFromPlayer: {
        if (!IsOnScreen())
            FaceRandom();
        else {
            // On screen, one draw in ten gives a random direction, one keeps the present one and
            // eight turn by the player's position.
            const int r = Random().R(10);
            if (r == 0)
                FaceRandom();
            else if (r >= 2) {
                if (moveType == MoveTowardPlayer)
                    FaceTowardPlayer();
                else
                    FaceAwayFromPlayer();
            }
        }
        MoveStep(MoveDirection);
        break;
    }
    case MoveOwnRoute:
        RunMoveRoute(Page->PageMoveRoute, OwnRouteIndex, false);
        // Leaves the function, since the code below would put back a direction that a route
        // command has just set.
        return;
    default:
        return;
    }
    // After a refused step the old direction returns and StopCount stays, so the next update tries
    // again without the event seeming to turn on the spot. With a wait of 100 this lasts until
    // 160; then a full wait begins and the last turn is kept.
    if (MoveRemaining == 0) {
        if (Started || StopCount >= FrequencyWait(MoveFrequency) + 60)
            StopCount = 0;
        else {
            MoveDirection = d0;
            if (!FacingLocked) Facing = d0;
        }
    } else {
        MaxStopCount = moveType == MoveRandom ? RandomWaitFor(MoveFrequency) : FrequencyWait(MoveFrequency);
    }
}

void TLcfgEventItem::UpdateFacing() {
    if (Page && Page->PageAnimationType == 5) return;
    TLcfgCharacter::UpdateFacing();
}

void TLcfgEventItem::Update() {
    // A character stepping onto this one's tile updates it early (it may be about to leave); the frame's
    // own turn for it then does nothing, and its parallel page too runs once a frame, not once per
    // neighbour that tries to step in.
    if (!Active || !Page || UpdatedThisFrame) return;
    if (TriggerKind() == TriggerParallel) {
        FieldScripts().UpdateParallel(Parallel, Id, Page->Script);
        // The script may have changed the page or erased the event.
        if (!Active || !Page) return;
    }
    TLcfgCharacter::Update();
}

void TLcfgEventItem::Draw(TVendelBoard& board) {
    if (!Page) return;
    TLcfgCharacter::Draw(board);
}

std::unique_ptr<TCatalogItem> TLcfgEvent::CreateItem(std::int32_t id) const {
    // Counted here and in CreateItemToRead, so a list filled from a save shows as changed just
    // like one made from the map file.
    ++RecordsMade_;
    return TCatalogOf::CreateItem(id);
}

std::unique_ptr<TCatalogItem> TLcfgEvent::CreateItemToRead(std::int32_t id) const {
    ++RecordsMade_;
    return TCatalogOf::CreateItemToRead(id);
}

void TLcfgEvent::RefreshPages() {
    for (TLcfgEventItem& event : *this)
        event.SelectPage();
    // Every event has just chosen, so whatever the log held is settled.
    System().PageInputs().Clear();
    // The pages may have been edited (tests do): the index is made again from them.
    IndexMade_ = ~std::uint64_t{0};
}

void TLcfgEvent::BuildInputIndex() {
    SwitchReaders_.clear();
    VariableReaders_.clear();
    AlwaysChosen_.clear();
    // The index is searched by switch and variable ids only, so an event with any of these
    // conditions goes into AlwaysChosen_.
    constexpr int Other = ConditionOnItem | ConditionOnActor | ConditionOnTimer1 | ConditionOnTimer2;
    for (int i = 0; i < Count(); ++i) {
        const TLcfgEventItem& event = *ItemAt(i);
        if (!event.Source) {
            AlwaysChosen_.push_back(i);
            continue;
        }
        bool other = false;
        // All pages are entered, not just the shown one, since a change can make any of them the
        // winner.
        for (int p = 0; p < event.Source->EventPages.Count(); ++p) {
            const TLcfEventCondition& c = event.Source->EventPages.ItemAt(p)->PageCondition;
            if (c.ConditionFlags & ConditionOnSwitchA) SwitchReaders_.emplace_back(c.ConditionSwitchA, i);
            if (c.ConditionFlags & ConditionOnSwitchB) SwitchReaders_.emplace_back(c.ConditionSwitchB, i);
            if (c.ConditionFlags & ConditionOnVariable) VariableReaders_.emplace_back(c.ConditionVariable, i);
            if (c.ConditionFlags & Other) other = true;
        }
        if (other) AlwaysChosen_.push_back(i);
    }
    std::sort(SwitchReaders_.begin(), SwitchReaders_.end());
    std::sort(VariableReaders_.begin(), VariableReaders_.end());
    IndexMade_ = RecordsMade_;
    IndexSources_ = SourcesAttached;
}

void TLcfgEvent::RefreshChangedPages() {
    TPageInputLog& log = System().PageInputs();
    if (log.Everything || IndexMade_ != RecordsMade_ || IndexSources_ != SourcesAttached) {
        // The order matters: RefreshPages marks the index as outdated and BuildInputIndex then
        // stamps it as current. The other way round, each call would end up here again.
        RefreshPages();
        BuildInputIndex();
        return;
    }
    // A map whose pages read no switch, variable or anything else has nothing to choose again.
    if (AlwaysChosen_.empty() && SwitchReaders_.empty() && VariableReaders_.empty()) {
        log.Clear();
        return;
    }
    Marked_ = AlwaysChosen_;
    // Positions start at 0, so the search for (id, 0) lands on the id's first reader. With readers
    // (3,0), (5,1), (5,4) and a write to 5, it lands on (5,1) and marks 1 and 4.
    const auto mark = [this](const std::vector<std::pair<int, int>>& readers, const std::vector<int>& ids) {
        for (int id : ids)
            for (auto at = std::lower_bound(readers.begin(), readers.end(), std::pair{id, 0});
                 at != readers.end() && at->first == id; ++at)
                Marked_.push_back(at->second);
    };
    mark(SwitchReaders_, log.Switches);
    mark(VariableReaders_, log.Variables);
    log.Clear();
    if (Marked_.empty()) return;
    // In list order, as a whole refresh chooses them (a page change may draw random numbers).
    std::sort(Marked_.begin(), Marked_.end());
    // An event that reads two written switches is marked twice; unique drops the double only
    // because the list is sorted.
    Marked_.erase(std::unique(Marked_.begin(), Marked_.end()), Marked_.end());
    for (int i : Marked_)
        if (TLcfgEventItem* event = ItemAt(i)) event->SelectPage();
}

} // namespace tavrel
