// Battler-animation entries of items and skills, one per battler animation set.
#pragma once

#include <cstdint>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

// The record id is the battler animation set. The player keeps these settings without using them.
class TLcfCBADataItem : public TCatalogItem {
public:
    std::int32_t CbaKind;
    std::int32_t CbaWeaponAnimation;
    std::int32_t CbaMovement;
    std::int32_t CbaAfterImage;
    std::int32_t CbaAttacks;
    std::int32_t CbaRanged;
    std::uint8_t CbaRangedFlag;
    std::int32_t CbaRangedAnimation;
    std::int32_t CbaRangedSpeed;
    std::int32_t CbaPose;
    std::int32_t CbaSpeed;

    TLcfCBADataItem() { Reset(); }
    const TChunkSchema& Schema() const override;
};

class TLcfCBAData : public TCatalogOf<TLcfCBADataItem> {
public:
    TLcfCBAData() : TCatalogOf(LookupMessage::ItemBattlerAnimation) {}
};

} // namespace tavrel
