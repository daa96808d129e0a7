// Vocabulary of the database (top-level record 21): every text the game shows that is not in a
// table, by chunk id.
#pragma once

#include <array>
#include <span>
#include <string>

#include "data/CatalogItem.h"

namespace tavrel {

// A shop's 11 texts or an inn's 5, in chunk order.
using TLcfVocabularyShop = std::span<const std::string>;
using TLcfVocabularyInn = std::span<const std::string>;

class TLcfVocabulary : public TCatalogBaseItem {
public:
    static constexpr int TermSlots = 154;
    // Indexed by chunk id; ids the vocabulary does not hold stay empty.
    std::array<std::string, TermSlots> Terms;

    TLcfVocabulary() { Reset(); }
    const TChunkSchema& Schema() const override;

    // Empty for an id the vocabulary does not hold.
    const std::string& Term(int id) const;
    void SetTerm(int id, std::string_view text);
    // Empty for a type without a set (shops 0 to 2, inns 0 and 1).
    TLcfVocabularyShop ShopMessages(int type) const;
    TLcfVocabularyInn InnMessages(int type) const;
};

} // namespace tavrel
