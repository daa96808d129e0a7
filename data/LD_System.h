// System settings of the database (top-level record 22): vehicles, title and system graphics,
// the start party, main-menu commands, musics, sounds, transitions and the battle-test party.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LcfMusic.h"

namespace tavrel {

// Main-menu command codes of MenuCommands.
enum TMenuCommand : std::uint16_t {
    MenuItem = 1,
    MenuSkill = 2,
    MenuEquipment = 3,
    MenuSave = 4,
    MenuStatus = 5,
    MenuRow = 6,
    MenuOrder = 7,
    MenuOption = 8,
};

// A member of the battle-test party; the record id is the party position.
class TLcfTestPlayerItem : public TCatalogItem {
public:
    std::int32_t TestActorId;
    std::int32_t TestLevel;
    std::array<std::int32_t, 5> TestEquipment;

    TLcfTestPlayerItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    // Only the low 16 bits of a stored value are the item id; 0 for a slot outside 0 to 4.
    int TestEquipmentItem(int slot) const;
};

class TLcfTestPlayer : public TCatalogOf<TLcfTestPlayerItem> {};

class TLcfSystem : public TCatalogBaseItem {
public:
    std::int32_t DataVersion;
    std::string Vehicle1Graphic;
    std::string Vehicle2Graphic;
    std::string Vehicle3Graphic;
    std::int32_t Vehicle1Index;
    std::int32_t Vehicle2Index;
    std::int32_t Vehicle3Index;
    std::string TitleGraphic;
    std::string GameOverGraphic;
    std::string SystemGraphic;
    std::string System2Graphic;
    std::int32_t StartPartySize;
    std::vector<std::uint16_t> StartParty;
    std::int32_t MenuCommandCount;
    std::vector<std::uint16_t> MenuCommands;
    TLcfMusic TitleMusic;
    TLcfMusic BattleMusic;
    TLcfMusic VictoryMusic;
    TLcfMusic InnMusic;
    TLcfMusic Vehicle1Music;
    TLcfMusic Vehicle2Music;
    TLcfMusic Vehicle3Music;
    TLcfMusic GameOverMusic;
    TLcfSound CursorSound;
    TLcfSound DecisionSound;
    TLcfSound CancelSound;
    TLcfSound BuzzerSound;
    TLcfSound BattleStartSound;
    TLcfSound EscapeSound;
    TLcfSound MonsterAttackSound;
    TLcfSound MonsterDamageSound;
    TLcfSound ActorDamageSound;
    TLcfSound EvadeSound;
    TLcfSound MonsterDeathSound;
    TLcfSound ItemUseSound;
    std::uint8_t TeleportEraseTransition;
    std::uint8_t TeleportShowTransition;
    std::uint8_t BattleStartEraseTransition;
    std::uint8_t BattleStartShowTransition;
    std::uint8_t BattleEndEraseTransition;
    std::uint8_t BattleEndShowTransition;
    std::int32_t WindowBackgroundMode;
    std::int32_t MessageFont;
    std::int32_t TestCondition;
    std::uint8_t TestActor;
    std::string BattleTestBackdrop;
    TLcfTestPlayer BattleTestParty;
    std::int32_t SaveCount;
    std::int32_t BattleTestOption1;
    std::int32_t BattleTestOption2;
    std::int32_t BattleTestOption3;
    std::int32_t EquipByClass;
    std::int32_t BattleTestOption4;
    std::int32_t UseFrame;
    std::string FrameGraphic;
    std::uint8_t BattlerFacingEnabled;

    TLcfSystem() { Reset(); }
    const TChunkSchema& Schema() const override;

    // Entries at a 0-based index; 0 for a negative index or one not below the count (the
    // smaller of the count chunk and the stored entries).
    int StartPartyMember(int index) const;
    int MenuCommand(int index) const;
    int StartPartyCount() const;
    int MenuCommandTotal() const;
};

} // namespace tavrel
