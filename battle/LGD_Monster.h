// The monsters of the running battle: one battler per troop member, built from its database record, with
// the troop's set-up (who takes part, where everybody stands, how full the gauges start) and the monsters'
// choice of action. Cleared and filled anew at the start of every battle; never saved.
#pragma once

#include <cstdint>
#include <string>

#include "battle/BattlerFlash.h"
#include "data/Catalog.h"
#include "gfx/PictureFinder.h"
#include "gfx/VendelSheet.h"
#include "party/LGD_Unit.h"

namespace tavrel {

class TLcfMonsterItem;
class TLcfMonsterActItem;
class TLcfgMonster;
class TLcfgPartyInfo;
class TLcfgPlayer;

class TLcfgMonsterItem : public TLcfgUnitItem {
public:
    std::int32_t MonsterId = 0;
    // The picture with the monster's hue, and the same mirrored for the other facing.
    TVendelSheet Sheet;
    TVendelSheet MirrorSheet;
    // Where the picture's centre stands on the screen, and which way it looks (0 left, 1 right).
    std::int32_t X = 0, Y = 0;
    std::int32_t Facing = 0;
    // The idle animation's counter, started at a random value so monsters do not bob in step.
    std::int32_t IdleCounter = 0;
    // Short effects of the presentation (blink, fade timers and the flash); the scene counts them.
    std::int32_t BlinkTimer = 0, FadeTimer = 0;
    TBattlerFlash Flash;
    // Whether the monster's gauge filled and its action waits in the queue.
    std::uint8_t Acting = 0;

    TLcfgMonsterItem();
    void Clear() override;

    // Clear, then the monster's record with full HP and SP and its pictures. A monster id that names no
    // record leaves the battler empty and absent.
    void SetupMonster(int monsterId);
    // Into another monster: HP kept below the new maximum, SP never lowered and filled to the new maximum.
    // An id that names no record changes nothing.
    void Transform(int monsterId);

    // The database record; nullptr when MonsterId names none.
    const TLcfMonsterItem* Data() const;
    int PictureWidth() const { return Sheet.Width(); }
    int PictureHeight() const { return Sheet.Height(); }

    // ---- unit answers: the database's values
    std::string GetName() const override;
    int MaxHp() const override;
    int MaxSp() const override;
    int BaseAttack() const override;
    int BaseDefence() const override;
    int BaseSpirit() const override;
    int BaseAgility() const override;
    int HandAgility() const override { return EffectiveAgility(); }
    int AttributeRank(int attrib) const override;
    int StateRank(int state) const override;
    int CriticalChance() const override;
    int HitRate() const override;
    bool IsSameSide(const TLcfgUnitItem& other) const override { return !other.IsActor(); }
    bool IsActor() const override { return false; }
    bool IsAutomatic() const override { return true; }
    void ChooseAction() override;

    // Rewards of the victory.
    int Exp() const;
    int Gold() const;
    int DropItem() const;
    int DropChance() const;

    // The picture's finder (the table's).
    const TPictureFinder& Finder() const;

protected:
    TLcfgPartyInfo& Party() const override;

private:
    friend class TLcfgMonster;
    void LoadPictures();
    bool ConditionHolds(const TLcfMonsterActItem& action) const;
    void FillAction(const TLcfMonsterActItem& action);
    int RandomLivingMember() const;

    TLcfgMonster* Owner_ = nullptr;
};

// Where the automatic placement takes its width W, base line B and depth D from.
struct TPlacementGround {
    int Width = 16000;
    int Base = 120;
    int Depth = 392;
    // The values are a terrain's (pincers then use the second table for the monsters' lines).
    bool FromTerrain = false;
};

class TLcfgMonster : public TCatalogOf<TLcfgMonsterItem> {
public:
    TLcfgMonster();

    std::unique_ptr<TCatalogItem> CreateItem(std::int32_t id) const override;

    std::int32_t TroopId = 0;
    // The animation playing on the monster side (the scene plays it).
    std::int32_t AnimationId = 0;
    std::int32_t AnimationTarget = 0;
    std::int32_t AnimationFrame = 0;
    std::uint8_t AnimationPlaying = 0;

    // The party and actors the monsters fight and whose turn counter and switches they read; the
    // process-wide ones when unset.
    void SetParty(TLcfgPartyInfo* party, TLcfgPlayer* actors) {
        Party_ = party;
        Actors_ = actors;
    }
    TLcfgPartyInfo& Party() const;
    TLcfgPlayer& Actors() const;
    // Pictures are found through it (tests give their own).
    void SetFinder(TPictureFinder finder) { Finder_ = std::move(finder); }
    const TPictureFinder& Finder() const { return Finder_; }

    // The troop's monsters with their presence, places, facings and gauges. formation is adjusted to what
    // the troop and the party allow; firstStrike is the battle's flag. A troop id that names no record
    // raises the troop table's message.
    void SetupTroop(int troopId, int& formation, bool firstStrike, const TPlacementGround& ground);
    // Raises "Odwołanie do zdarzenia: Potwór - nie istnieje." for an index outside the troop.
    TLcfgMonsterItem& MonsterAt(int index) const;
    int AliveCount() const;
    // At least 1.
    int AverageAgility() const;
    // actorX: the x of every present party member.
    void UpdateFacings(int formation, const std::vector<int>& actorX);
    void ClearTurnCounters();
    // The battle's formation, kept by SetupTroop for the action choice.
    int Formation() const { return Formation_; }

private:
    TLcfgPartyInfo* Party_ = nullptr;
    TLcfgPlayer* Actors_ = nullptr;
    TPictureFinder Finder_;
    int Formation_ = 0;
};

// The process-wide monster table of the running battle.
TLcfgMonster& Monsters();

} // namespace tavrel
