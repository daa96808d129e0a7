// The database root: one object per table of the database file, loaded once at start-up and
// reached by the rest of the program through Database().
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/CatalogItem.h"
#include "data/LD_Attrib.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CommonEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "data/tables/LD_Animation.h"
#include "data/tables/LD_Animation2.h"
#include "data/tables/LD_Battle.h"
#include "data/tables/LD_Item.h"
#include "data/tables/LD_Job.h"
#include "data/tables/LD_MonGroup.h"
#include "data/tables/LD_Monster.h"
#include "data/tables/LD_Player.h"
#include "data/tables/LD_Skill.h"
#include "data/tables/LD_Status.h"

namespace tavrel {

inline constexpr const char* DatabaseHeader = "DEZEVEROVED";
inline constexpr const char* DatabaseFileName = "Tavrel_RT.ldb";

// The file is the header string, then top-level chunks up to the end of the file (no closing
// 0); the root's chunk list names the owning object of each top-level id, any other id is
// skipped. Lifetime: built once; reset to one default record per table by ResetDatabase, which
// loading does only when the file changed since the last load.
class TDEZEVEROVED : public TCatalogBaseItem {
public:
    TLcfPlayer Actors;
    TLcfSkill Skills;
    TLcfItem Items;
    TLcfMonster Monsters;
    TLcfMonGroup Troops;
    TLcfStatus States;
    TLcfAnimation Animations;
    TLcfBattle BattleSettings;
    TLcfJob Classes;
    TLcfAnimation2 BattlerAnimations;
    TLcfGround Terrains;
    TLcfAttrib Attributes;
    TLcfChipSet ChipSets;
    TLcfVocabulary Vocabulary;
    TLcfSystem System;
    TLcfSwitch Switches;
    TLcfVariable Variables;
    TLcfCommonEvent CommonEvents;

    // Of the file last loaded; 0 after a reset.
    std::int64_t FileSize = 0;
    std::int64_t FileAge = 0;

    TDEZEVEROVED() { Reset(); }
    const TChunkSchema& Schema() const override;
    // Every table holds exactly record 1 at its defaults; single records are reset.
    void Reset() override;

    // Reads a whole database file image: the header check, then the top-level chunks. Tables
    // the image holds are replaced; the others keep what they hold.
    // With a path, a read error names the file (see ReadNamedFile).
    void ReadFile(std::span<const std::uint8_t> bytes, std::string_view path = {});
    // Rank and membership lists are first cut to the numbers of states and attributes.
    std::vector<std::uint8_t> WriteFile();

    // Loads the file of the game folder; resets first only when its size or age changed.
    void LoadDatabase();
    void LoadDatabaseFrom(const std::string& path);
    void ResetDatabase();
};

TDEZEVEROVED& Database();

} // namespace tavrel
