// The runtime actors as a save keeps them: names, looks, level, experience, parameter bonuses,
// skills, equipment, HP, SP, battle commands and states, one record per actor of the database.
// Reset for a new game and before a save is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

// A name or title of this single byte means "the database's".
inline constexpr const char* UseDatabaseText = "\x01";

class TLcfgPlayerItem : public TCatalogItem {
public:
    std::string Name;
    std::string Title;
    std::string CharSprite;
    std::int32_t CharIndex;
    std::int32_t CharFlags;
    std::string FaceSprite;
    std::int32_t FaceIndex;
    std::int32_t Level;
    std::int32_t Exp;
    std::int32_t HpMod;
    std::int32_t SpMod;
    std::int32_t AttackBonus, DefenceBonus, SpiritBonus, AgilityBonus;
    std::int32_t SkillCount;
    std::vector<std::uint16_t> Skills;
    std::array<std::uint16_t, 5> Equipment;
    std::int32_t Hp;
    std::int32_t Sp;
    std::array<std::int32_t, 7> Commands;
    std::int32_t StateCount;
    std::vector<std::uint16_t> States;
    std::uint8_t CustomCommands;
    std::int32_t ClassOverride;
    std::int32_t Row;
    std::uint8_t TwoWeapons, LockEquipment, AutoBattle, StrongGuard;
    std::int32_t BattlerAnimationOverride;

    TLcfgPlayerItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    void Reset() override;
    // Counts agree with their blocks after reading, whatever the file said.
    void ReadChunks(TLcfReader& in) override;

    // The effective name and face: the actor's own, else the database's.
    std::string EffectiveName() const;
    std::string EffectiveFaceName() const;
    int EffectiveFaceIndex() const;
};

class TLcfgPlayer : public TCatalogOf<TLcfgPlayerItem> {
public:
    TLcfgPlayer() : TCatalogOf(LookupMessage::Actor) {}
    // One record for every actor of the database, ids 1 to actorCount; records beyond go.
    void Complete(int actorCount);
};

TLcfgPlayer& Actors();

} // namespace tavrel
