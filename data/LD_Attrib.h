// Attributes of the database (top-level table 17): damage percentages per resistance rank.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/LookupMessages.h"

namespace tavrel {

class TLcfAttribItem : public TCatalogItem {
public:
    std::string AttribName;
    std::uint8_t AttribKind;
    std::int32_t AttribRateA;
    std::int32_t AttribRateB;
    std::int32_t AttribRateC;
    std::int32_t AttribRateD;
    std::int32_t AttribRateE;

    TLcfAttribItem() { Reset(); }
    const TChunkSchema& Schema() const override;
    // Rank 0 (A) to 4 (E); 0 for any other rank.
    std::int32_t AttribRate(int rank) const;
};

class TLcfAttrib : public TCatalogOf<TLcfAttribItem> {
public:
    TLcfAttrib() : TCatalogOf(LookupMessage::Attrib) {}
};

} // namespace tavrel
