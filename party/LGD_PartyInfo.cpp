/*
 * Keeps the party's record: who is in it, what it carries, its gold, two timers and the battle and
 * step counts. The schema ties these fields to the save, and reading trims counts and lists until
 * they agree, which the index checks elsewhere rely on. Items live in three parallel lists sorted
 * by id, so an entry must be inserted or erased in all three at once. Faces are derived from the
 * roster and not saved, so they have to be reloaded after a save is read or the party changes.
 * Roster and world may be absent.
 */
#include "party/LGD_PartyInfo.h"

#include <algorithm>
#include <cmath>

#include "data/Catalog.h"
#include "data/LD_Database.h"
#include "data/LookupMessages.h"
#include "party/FaceCell.h"
#include "platform/Errors.h"

namespace tavrel {

namespace {

constexpr int FramesPerSecond = 60;
constexpr int Last16BitId = 0xFFFF; // party and inventory ids are saved in 16 bits

// FaceAt returns a reference, so the answer for a bad position must be an object that outlives the
// call.
const TPartyFace NoFace{};

} // namespace

// The sheets get their size and transparency first, because Clear wipes them.
TLcfgPartyInfo::TLcfgPartyInfo() {
    for (auto& sheet : FaceSheets_)
        sheet = MakeFaceSheet();
    Clear();
}

// The entries name members, not an object, so one static schema serves every instance.
const TChunkSchema& TLcfgPartyInfo::Schema() const {
    using Self = TLcfgPartyInfo;
    // Counts are always written, also when 0.
    static const TChunkSchema schema{
        lcf::Int<&Self::PartySize_>(1, "PartySize", 0).Always(),
        lcf::Sized<&Self::PartyMembers_, &Self::PartySize_>(2, "PartyMembers"),
        lcf::Int<&Self::ItemKindCount_>(11, "ItemKindCount", 0).Always(),
        lcf::Sized<&Self::ItemIds_, &Self::ItemKindCount_>(12, "ItemIds"),
        lcf::Sized<&Self::ItemCounts_, &Self::ItemKindCount_>(13, "ItemCounts"),
        lcf::Sized<&Self::ItemUses_, &Self::ItemKindCount_>(14, "ItemUses"),
        lcf::Int<&Self::Gold_>(21, "Gold", 0),
        lcf::Int<&Self::Timer1Frames_>(23, "Timer1Frames", 0),
        lcf::Flag<&Self::Timer1Active_>(24, "Timer1Active", 0),
        lcf::Flag<&Self::Timer1Visible_>(25, "Timer1Visible", 0),
        lcf::Flag<&Self::Timer1InBattle_>(26, "Timer1InBattle", 0),
        lcf::Int<&Self::Timer2Frames_>(27, "Timer2Frames", 0),
        lcf::Flag<&Self::Timer2Active_>(28, "Timer2Active", 0),
        lcf::Flag<&Self::Timer2Visible_>(29, "Timer2Visible", 0),
        lcf::Flag<&Self::Timer2InBattle_>(30, "Timer2InBattle", 0),
        lcf::Int<&Self::BattleCount_>(32, "BattleCount", 0),
        lcf::Int<&Self::DefeatCount_>(33, "DefeatCount", 0),
        lcf::Int<&Self::EscapeCount_>(34, "EscapeCount", 0),
        lcf::Int<&Self::VictoryCount_>(35, "VictoryCount", 0),
        lcf::Int<&Self::TurnCount_>(41, "TurnCount", 0),
        lcf::Int<&Self::StepCount_>(42, "StepCount", 0),
    };
    return schema;
}

void TLcfgPartyInfo::Clear() {
    // The qualified call matters: this class's own Reset leads back to Clear, and a plain Reset()
    // would recurse without end.
    TCatalogBaseItem::Reset();
    ClearFaces();
}

// Outside of reading, a reset means a new game with the database's starting party.
void TLcfgPartyInfo::Reset() {
    // A save replaces the whole party, so reading starts from the empty record without loading start faces.
    if (Reading_) return Clear();
    const TLcfSystem& db = Database().System;
    std::vector<int> startParty;
    for (int i = 0; i < db.StartPartyCount(); ++i)
        startParty.push_back(db.StartPartyMember(i));
    StartNewGame(startParty, Database().Actors.Count());
}

void TLcfgPartyInfo::StartNewGame(std::span<const int> startParty, int actorCount) {
    Clear();
    // Ids above the actor count are skipped here; AddMember drops those below 1, repeats and any
    // beyond the last place. With 5 actors, the list 1, 1, 9 gives a party of actor 1 alone.
    for (const int actorId : startParty)
        if (actorId <= actorCount) AddMember(actorId);
}

void TLcfgPartyInfo::ReadChunks(TLcfReader& in) {
    // While the flag is up, Reset yields an empty record. The destructor lowers it even if reading
    // throws, so later resets start a new game again.
    struct TReadingScope {
        bool& Flag;
        explicit TReadingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~TReadingScope() { Flag = false; }
    } reading(Reading_);
    TCatalogBaseItem::ReadChunks(in);
    // The counts and the blocks are separate chunks; a damaged save may disagree, and the party has four
    // places.
    PartySize_ = std::clamp<std::int32_t>(
        PartySize_, 0, std::min<std::int32_t>(MaxPartySize, static_cast<std::int32_t>(PartyMembers_.size())));
    PartyMembers_.resize(static_cast<std::size_t>(PartySize_));
    // Only kinds present in all three lists are kept: a count of 5 with lists of 5, 4 and 5
    // entries leaves 4.
    const auto kinds = std::min({ItemIds_.size(), ItemCounts_.size(), ItemUses_.size()});
    ItemKindCount_ = std::clamp<std::int32_t>(ItemKindCount_, 0, static_cast<std::int32_t>(kinds));
    ItemIds_.resize(static_cast<std::size_t>(ItemKindCount_));
    ItemCounts_.resize(static_cast<std::size_t>(ItemKindCount_));
    ItemUses_.resize(static_cast<std::size_t>(ItemKindCount_));
    // Faces stay blank after a read until ReloadAllFaces is called.
    ClearFaces();
}

void TLcfgPartyInfo::ReloadAllFaces() {
    ClearFaces();
    for (int position = 0; position < PartySize_; ++position)
        LoadFace(position);
    if (World_ != nullptr && PartySize_ > 0) World_->TakeLeaderGraphic();
}

// ---- members

int TLcfgPartyInfo::MemberIdAt(int index) const {
    if (index < 0 || index >= PartySize_) return 0;
    return PartyMembers_[static_cast<std::size_t>(index)];
}

// A position outside the party gives null, while a valid one without a roster throws. Loops up to
// PartySize_ therefore use the result unchecked.
IPartyMember* TLcfgPartyInfo::MemberAt(int index) {
    if (index < 0 || index >= PartySize_) return nullptr;
    if (Roster_ == nullptr) throw EMissingRecord(LookupMessage::Actor);
    return &Roster_->MemberById(PartyMembers_[static_cast<std::size_t>(index)]);
}

IPartyMember& TLcfgPartyInfo::ActorById(int actorId) {
    if (Roster_ == nullptr) throw EMissingRecord(LookupMessage::Actor);
    return Roster_->MemberById(actorId);
}

bool TLcfgPartyInfo::IsMember(int actorId) const {
    return std::find(PartyMembers_.begin(), PartyMembers_.end(), actorId) != PartyMembers_.end();
}

void TLcfgPartyInfo::AddMember(int actorId) {
    // The range is tested before the cast to 16 bits, which would otherwise turn a large id into
    // another actor's. Refusals are silent.
    if (PartySize_ >= MaxPartySize || actorId < 1 || actorId > Last16BitId || IsMember(actorId)) return;
    PartyMembers_.push_back(static_cast<std::uint16_t>(actorId));
    ++PartySize_;
    LoadFace(PartySize_ - 1);
}

void TLcfgPartyInfo::RemoveMember(int actorId) {
    const auto found = std::find(PartyMembers_.begin(), PartyMembers_.end(), actorId);
    if (found == PartyMembers_.end()) return;
    const int position = static_cast<int>(found - PartyMembers_.begin());
    PartyMembers_.erase(found);
    --PartySize_;
    // Later members move up one place, so the last face is blanked and those from the gap onward
    // are reloaded: removing position 1 of 4 clears place 3 and reloads 1 and 2.
    Faces_[static_cast<std::size_t>(PartySize_)] = {};
    FaceSheets_[static_cast<std::size_t>(PartySize_)].Clear();
    for (int p = position; p < PartySize_; ++p)
        LoadFace(p);
}

void TLcfgPartyInfo::ReloadFaces(int actorId) {
    for (int position = 0; position < PartySize_; ++position)
        if (PartyMembers_[static_cast<std::size_t>(position)] == actorId) LoadFace(position);
}

const TPartyFace& TLcfgPartyInfo::FaceAt(int position) const {
    if (position < 0 || position >= MaxPartySize) return NoFace;
    return Faces_[static_cast<std::size_t>(position)];
}

const TVendelSheet& TLcfgPartyInfo::FaceSheet(int position) const {
    static const TVendelSheet blank = MakeFaceSheet();
    if (position < 0 || position >= MaxPartySize) return blank;
    return FaceSheets_[static_cast<std::size_t>(position)];
}

void TLcfgPartyInfo::DrawFace(TVendelBoard& board, int position, int x, int y) {
    if (position < 0 || position >= MaxPartySize) return;
    board.DrawSheet(x, y, TVendelRect::FromSize(0, 0, FaceCellSize, FaceCellSize),
                    FaceSheets_[static_cast<std::size_t>(position)]);
}

// The position must be below PartySize_; it is not checked. The old face is wiped first, so
// without a roster the place stays blank.
void TLcfgPartyInfo::LoadFace(int position) {
    auto& face = Faces_[static_cast<std::size_t>(position)];
    auto& sheet = FaceSheets_[static_cast<std::size_t>(position)];
    face = {};
    sheet.Clear();
    if (Roster_ == nullptr) return;
    const IPartyMember& member = Roster_->MemberById(PartyMembers_[static_cast<std::size_t>(position)]);
    face.Name = member.FaceName();
    face.Index = member.FaceIndex();
    LoadFaceCell(sheet, face.Name, face.Index, false);
}

void TLcfgPartyInfo::ClearFaces() {
    Faces_ = {};
    for (auto& sheet : FaceSheets_)
        sheet.Clear();
}

// ---- items

int TLcfgPartyInfo::FindItem(int itemId) const {
    for (int i = 0; i < ItemKindCount_; ++i)
        if (ItemIds_[static_cast<std::size_t>(i)] == itemId) return i;
    return -1;
}

int TLcfgPartyInfo::ItemIdAt(int index) const {
    if (index < 0 || index >= ItemKindCount_) return 0;
    return ItemIds_[static_cast<std::size_t>(index)];
}

int TLcfgPartyInfo::ItemCountAt(int index) const {
    if (index < 0 || index >= ItemKindCount_) return 0;
    return ItemCounts_[static_cast<std::size_t>(index)];
}

int TLcfgPartyInfo::ItemUsesAt(int index) const {
    if (index < 0 || index >= ItemKindCount_) return 0;
    return ItemUses_[static_cast<std::size_t>(index)];
}

int TLcfgPartyInfo::ItemCount(int itemId) const {
    // FindItem gives -1 for an item not held, which ItemCountAt answers with 0.
    return ItemCountAt(FindItem(itemId));
}

int TLcfgPartyInfo::EquippedCount(int itemId) {
    // Without this test, id 0 would match any slot that reports 0.
    if (itemId < 1) return 0;
    int count = 0;
    for (int i = 0; i < PartySize_; ++i) {
        const IPartyMember* member = MemberAt(i);
        for (int slot = 0; slot < 5; ++slot)
            if (member->EquipmentAt(slot) == itemId) ++count;
    }
    return count;
}

bool TLcfgPartyInfo::HasItem(int itemId) {
    return ItemCount(itemId) > 0 || EquippedCount(itemId) > 0;
}

// Walks the list in id order and either tops up the stack or stops where the new kind belongs: 5
// goes between 3 and 8. Anything above MaxItemStack is lost.
void TLcfgPartyInfo::GainItem(int itemId, int count) {
    if (itemId < 1 || itemId > Last16BitId || count <= 0) return;
    int at = 0;
    for (; at < ItemKindCount_; ++at) {
        const int id = ItemIds_[static_cast<std::size_t>(at)];
        if (id == itemId) {
            auto& held = ItemCounts_[static_cast<std::size_t>(at)];
            // The count is capped before the addition, so a huge one cannot overflow the sum.
            held = static_cast<std::uint8_t>(std::min(MaxItemStack, held + std::min(count, MaxItemStack)));
            return;
        }
        if (id > itemId) break;
    }
    const auto pos = static_cast<std::ptrdiff_t>(at);
    ItemIds_.insert(ItemIds_.begin() + pos, static_cast<std::uint16_t>(itemId));
    ItemCounts_.insert(ItemCounts_.begin() + pos, static_cast<std::uint8_t>(std::min(MaxItemStack, count)));
    ItemUses_.insert(ItemUses_.begin() + pos, 0);
    ++ItemKindCount_;
}

// The index must be valid; callers get it from FindItem.
void TLcfgPartyInfo::RemoveItemAt(int index) {
    const auto pos = static_cast<std::ptrdiff_t>(index);
    ItemIds_.erase(ItemIds_.begin() + pos);
    ItemCounts_.erase(ItemCounts_.begin() + pos);
    ItemUses_.erase(ItemUses_.begin() + pos);
    --ItemKindCount_;
}

// Losing more than is held empties the stack. Any loss also sets the use count back to 0, so the
// next item of the kind starts unused.
void TLcfgPartyInfo::LoseItem(int itemId, int count) {
    if (count <= 0) return;
    const int at = FindItem(itemId);
    if (at < 0) return;
    auto& held = ItemCounts_[static_cast<std::size_t>(at)];
    held = static_cast<std::uint8_t>(std::max(0, held - std::min(count, MaxItemStack)));
    ItemUses_[static_cast<std::size_t>(at)] = 0;
    // This comes last because held refers into the list that RemoveItemAt shortens.
    if (held == 0) RemoveItemAt(at);
}

// Counts uses until one item is spent. With itemUses at 3, the first two calls leave 1 and 2, and
// the third takes an item and restarts the count. An itemUses of 0 means the item is never used
// up.
void TLcfgPartyInfo::UseItem(int itemId, int itemUses, bool usesSkill) {
    if (itemUses == 0 || usesSkill) return;
    const int at = FindItem(itemId);
    if (at < 0) return;
    auto& used = ItemUses_[static_cast<std::size_t>(at)];
    if (used < 255) ++used;
    if (used >= itemUses) LoseItem(itemId, 1);
}

// ---- gold

void TLcfgPartyInfo::GainGold(int amount) {
    // The sum is made in 64 bits before it is limited. A negative amount takes gold away, but not
    // below 0.
    Gold_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{Gold_} + amount, 0, MaxGold));
}

void TLcfgPartyInfo::LoseGold(int amount) {
    Gold_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{Gold_} - amount, 0, MaxGold));
}

// ---- timers

std::optional<TLcfgPartyInfo::TTimerRefs> TLcfgPartyInfo::TimerAt(int timer) {
    // The fields are handed out by reference, so the setters write straight into the saved record.
    if (timer == 0) return TTimerRefs{Timer1Frames_, Timer1Active_, Timer1Visible_, Timer1InBattle_};
    if (timer == 1) return TTimerRefs{Timer2Frames_, Timer2Active_, Timer2Visible_, Timer2InBattle_};
    return std::nullopt;
}

void TLcfgPartyInfo::SetTimer(int timer, int seconds) {
    auto t = TimerAt(timer);
    if (!t) return;
    // The extra 59 frames make the first second last in full: 10 seconds become 659 frames, which
    // read as 10 until the count falls below 600.
    const std::int64_t frames = std::int64_t{seconds} * FramesPerSecond + (FramesPerSecond - 1);
    t->Frames = static_cast<std::int32_t>(std::clamp<std::int64_t>(frames, 0, MaxTimerFrames));
}

void TLcfgPartyInfo::StartTimer(int timer, bool visible, bool inBattle) {
    auto t = TimerAt(timer);
    if (!t) return;
    t->Active = 1;
    t->Visible = visible ? 1 : 0;
    t->InBattle = inBattle ? 1 : 0;
}

// The remaining frames are kept, so StartTimer can carry on from there.
void TLcfgPartyInfo::StopTimer(int timer) {
    auto t = TimerAt(timer);
    if (!t) return;
    t->Active = t->Visible = t->InBattle = 0;
}

int TLcfgPartyInfo::TimerSeconds(int timer) const {
    return Timer(timer).Frames / FramesPerSecond;
}

TPartyTimer TLcfgPartyInfo::Timer(int timer) const {
    if (timer == 0) return {Timer1Frames_, Timer1Active_, Timer1Visible_, Timer1InBattle_};
    if (timer == 1) return {Timer2Frames_, Timer2Active_, Timer2Visible_, Timer2InBattle_};
    return {};
}

void TLcfgPartyInfo::UpdateTimers() {
    for (int timer = 0; timer < 2; ++timer) {
        auto t = TimerAt(timer);
        if (t->Active != 0 && t->Frames > 0) {
            --t->Frames;
            // A remainder of 59 means the shown second has just changed, as from 600 to 599, so
            // map events are refreshed once a second rather than every frame.
            if (t->Frames % FramesPerSecond == FramesPerSecond - 1 && World_ != nullptr)
                World_->RefreshMapEvents();
        }
        // A timer ends when it reads 0 seconds, with 59 frames still left, and after the refresh
        // for that change.
        if (TimerSeconds(timer) == 0) StopTimer(timer);
    }
}

// ---- figures

bool TLcfgPartyInfo::TurnMatches(int every, int first) const {
    // 64-bit so that the lowest int divided by -1 from damaged battle data cannot trap.
    const std::int64_t turn = TurnCount_;
    // With every at 0 only the turn first matches; otherwise it and each every-th turn after it,
    // so 3 and 2 match turns 2, 5 and 8.
    if (every == 0) return turn == first;
    return turn >= first && turn % every == std::int64_t{first} % every;
}

// The average is rounded toward 0 and a result of 0 becomes 1, as it does for an empty party;
// AverageLevel follows the same rule.
int TLcfgPartyInfo::AverageAgility() {
    if (PartySize_ == 0) return 1;
    std::int64_t sum = 0;
    for (int i = 0; i < PartySize_; ++i)
        sum += MemberAt(i)->EffectiveAgility();
    const auto average = static_cast<int>(sum / PartySize_);
    return average == 0 ? 1 : average;
}

int TLcfgPartyInfo::AverageLevel() {
    if (PartySize_ == 0) return 1;
    std::int64_t sum = 0;
    for (int i = 0; i < PartySize_; ++i)
        sum += MemberAt(i)->Level();
    const auto average = static_cast<int>(sum / PartySize_);
    return average == 0 ? 1 : average;
}

int TLcfgPartyInfo::Fatigue() {
    // An empty party has nothing to be tired.
    if (PartySize_ == 0) return 0;
    double hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    for (int i = 0; i < PartySize_; ++i) {
        const IPartyMember* member = MemberAt(i);
        hp += member->Hp();
        maxHp += member->MaxHp();
        sp += member->Sp();
        maxSp += member->MaxSp();
    }
    if (maxHp == 0) AssertionFailure("LGD_PartyInfo", __LINE__);
    // HP weighs twice as much as SP: half of both gives (1 + 0.5) * 100 / 3 = 50, a fatigue of 50.
    // A party with no SP at all gets nothing for that third, so at full HP its fatigue is 34.
    const double a = std::trunc((hp / maxHp * 2 + sp / (maxSp == 0 ? 1 : maxSp)) * 100 / 3);
    const double fatigue = 100 - a;
    // Written as a negated range so that a NaN fails it too.
    if (!(fatigue >= 0 && fatigue <= 100)) AssertionFailure("LGD_PartyInfo", __LINE__);
    return static_cast<int>(fatigue);
}

TLcfgPartyInfo& PartyInfo() {
    static TLcfgPartyInfo party;
    return party;
}

} // namespace tavrel
