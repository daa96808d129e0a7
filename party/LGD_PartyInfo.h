// The party as a group: members, item inventory, gold, the two timers and the battle and step counters.
// Saved as one record of the save file; reset for every new game and before a save is read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/CatalogItem.h"
#include "gfx/VendelBoard.h"
#include "gfx/VendelSheet.h"
#include "party/PartyLinks.h"

namespace tavrel {

class TLcfItemItem;
class TLcfSkillItem;

constexpr int MaxPartySize = 4;
constexpr int MaxItemStack = 99;
constexpr int MaxGold = 999999;
constexpr int MaxTimerFrames = 359999;

struct TPartyTimer {
    std::int32_t Frames = 0;
    std::uint8_t Active = 0;
    std::uint8_t Visible = 0;
    std::uint8_t InBattle = 0;
};

// Which face cell a party position shows; the menus and the save header draw it.
struct TPartyFace {
    std::string Name;
    int Index = 0;
    bool operator==(const TPartyFace&) const = default;
};

class TLcfgPartyInfo : public TCatalogBaseItem {
public:
    TLcfgPartyInfo();
    const TChunkSchema& Schema() const override;

    // Collaborators, which may be left unset (tests, start-up): without the actor table faces stay blank and
    // member lookups raise its missing-actor message; without the world its effects are skipped.
    void SetActorRoster(IActorRoster* roster) { Roster_ = roster; }
    void SetWorld(IPartyWorld* world) { World_ = world; }
    IPartyWorld* World() const { return World_; }

    // New game: empty party and inventory, no gold, timers and counters 0, then the database's start party,
    // leaving out ids above the number of actors. Reading a save starts from the empty record alone.
    void Reset() override;
    // The same with a given start party and actor count.
    void StartNewGame(std::span<const int> startParty, int actorCount);
    // Reads a save; then counts agree with their blocks. The faces wait for ReloadAllFaces.
    void ReadChunks(TLcfReader& in) override;
    // After a save is read, once the actor table holds exactly the database's actors: every position
    // takes its face again and the player takes the leader's look; a member naming an actor that is
    // not there raises the actor table's message, so a save whose party names one is refused on its
    // first reading as on every later one.
    void ReloadAllFaces();

    // Members.
    int PartySize() const { return PartySize_; }
    // Actor id at a 0-based position, 0 outside the party.
    int MemberIdAt(int index) const;
    // nullptr outside the party; a missing actor raises the actor table's message.
    IPartyMember* MemberAt(int index);
    // Any actor of the roster, in the party or not; a missing actor raises the actor table's message.
    IPartyMember& ActorById(int actorId);
    bool IsMember(int actorId) const;
    void AddMember(int actorId);
    void RemoveMember(int actorId);
    // Every position holding the actor takes its face again (after the actor's face changed).
    void ReloadFaces(int actorId);
    // The face a position shows (empty name: none), and its 48 by 48 cell.
    const TPartyFace& FaceAt(int position) const;
    const TVendelSheet& FaceSheet(int position) const;
    void DrawFace(TVendelBoard& board, int position, int x, int y);

    // Items.
    int ItemKindCount() const { return ItemKindCount_; }
    int ItemIdAt(int index) const;
    int ItemCountAt(int index) const;
    int ItemUsesAt(int index) const;
    int ItemCount(int itemId) const;
    int EquippedCount(int itemId);
    bool HasItem(int itemId);
    void GainItem(int itemId, int count);
    void LoseItem(int itemId, int count);
    // One use of one piece; itemUses and usesSkill are the item's database values.
    void UseItem(int itemId, int itemUses, bool usesSkill);
    void UseItem(const TLcfItemItem& item);
    // The same for the database's item; a missing item or skill raises its table's message.
    void UseItem(int itemId);
    bool CanUseItem(int itemId);
    // Whether the party may use the item in the scene that runs; skill is the item's skill record (none
    // when the item has none).
    bool CanUseItem(const TLcfItemItem& item, const TLcfSkillItem* skill);

    // Gold.
    int Gold() const { return Gold_; }
    void GainGold(int amount);
    void LoseGold(int amount);

    // Timers 0 and 1; other numbers are ignored.
    void SetTimer(int timer, int seconds);
    void StartTimer(int timer, bool visible, bool inBattle);
    void StopTimer(int timer);
    int TimerSeconds(int timer) const;
    TPartyTimer Timer(int timer) const;
    void UpdateTimers();

    // Counters.
    int BattleCount() const { return BattleCount_; }
    int DefeatCount() const { return DefeatCount_; }
    int EscapeCount() const { return EscapeCount_; }
    int VictoryCount() const { return VictoryCount_; }
    int TurnCount() const { return TurnCount_; }
    int StepCount() const { return StepCount_; }
    void CountBattle() { ++BattleCount_; }
    void CountVictory() { ++VictoryCount_; }
    void CountDefeat() { ++DefeatCount_; }
    void CountEscape() { ++EscapeCount_; }
    void ResetTurns() { TurnCount_ = 0; }
    void CountTurn() { ++TurnCount_; }
    void CountStep() { ++StepCount_; }

    // Party figures.
    bool TurnMatches(int every, int first) const;
    int AverageAgility();
    int AverageLevel();
    int Fatigue();

private:
    void Clear();
    bool SomeMemberMayUse(int itemId);
    void LoadFace(int position);
    void ClearFaces();
    int FindItem(int itemId) const;
    // The members of one timer; none for a number other than 0 and 1.
    struct TTimerRefs {
        std::int32_t& Frames;
        std::uint8_t& Active;
        std::uint8_t& Visible;
        std::uint8_t& InBattle;
    };
    std::optional<TTimerRefs> TimerAt(int timer);
    void RemoveItemAt(int index);

    IActorRoster* Roster_ = nullptr;
    bool Reading_ = false;
    IPartyWorld* World_ = nullptr;

    std::int32_t PartySize_ = 0;
    std::vector<std::uint16_t> PartyMembers_;
    std::int32_t ItemKindCount_ = 0;
    std::vector<std::uint16_t> ItemIds_;
    std::vector<std::uint8_t> ItemCounts_;
    std::vector<std::uint8_t> ItemUses_;
    std::int32_t Gold_ = 0;
    std::int32_t Timer1Frames_ = 0;
    std::uint8_t Timer1Active_ = 0;
    std::uint8_t Timer1Visible_ = 0;
    std::uint8_t Timer1InBattle_ = 0;
    std::int32_t Timer2Frames_ = 0;
    std::uint8_t Timer2Active_ = 0;
    std::uint8_t Timer2Visible_ = 0;
    std::uint8_t Timer2InBattle_ = 0;
    std::int32_t BattleCount_ = 0;
    std::int32_t DefeatCount_ = 0;
    std::int32_t EscapeCount_ = 0;
    std::int32_t VictoryCount_ = 0;
    std::int32_t TurnCount_ = 0;
    std::int32_t StepCount_ = 0;

    // Not saved: rebuilt from the members.
    std::array<TPartyFace, MaxPartySize> Faces_{};
    std::array<TVendelSheet, MaxPartySize> FaceSheets_;
};

// The process-wide party record.
TLcfgPartyInfo& PartyInfo();

} // namespace tavrel
