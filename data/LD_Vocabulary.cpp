/*
 * Keeps the vocabulary texts in one array indexed by chunk id, with TermRanges deciding which ids
 * exist. The schema and the checks in Term and SetTerm share that table, so a change to it reaches
 * reading, writing and access together. Shop and inn texts are handed out as views of consecutive
 * array elements.
 */
#include "data/LD_Vocabulary.h"

#include <utility>
#include <vector>

namespace tavrel {

namespace {

// The ids the vocabulary holds, as ranges of chunk ids.
constexpr std::pair<int, int> TermRanges[] = {{2, 2},     {4, 39},    {41, 51},   {54, 64},   {67, 77},
                                              {80, 89},   {92, 93},   {95, 95},   {101, 108}, {110, 110},
                                              {112, 112}, {114, 115}, {117, 140}, {146, 148}, {151, 153}};

// Also serves as the bounds check for Terms: the last range ends at 153, and the array has 154
// slots. Id 3 lies between two ranges and is refused.
bool HoldsTerm(int id) {
    for (auto [first, last] : TermRanges)
        if (id >= first && id <= last) return true;
    return false;
}

// Term returns a reference, so the empty result must be an object that outlives the call.
const std::string EmptyTerm;

} // namespace

const TChunkSchema& TLcfVocabulary::Schema() const {
    using Self = TLcfVocabulary;
    // The lambda runs once, on the first call, and makes one entry per held id; id 41 becomes
    // "Term41" and fills Terms[41].
    static const TChunkSchema schema = [] {
        std::vector<TChunkEntry> entries;
        for (auto [first, last] : TermRanges)
            for (int id = first; id <= last; ++id) {
                std::string name = "Term" + std::to_string(id);
                entries.push_back(
                    lcf::StringAt<&Self::Terms>(id, name.c_str(), static_cast<std::size_t>(id), false));
            }
        return TChunkSchema(std::move(entries));
    }();
    return schema;
}

const std::string& TLcfVocabulary::Term(int id) const {
    if (!HoldsTerm(id)) return EmptyTerm;
    return Terms[static_cast<std::size_t>(id)];
}

// An id that is not held is ignored without an error.
void TLcfVocabulary::SetTerm(int id, std::string_view text) {
    if (HoldsTerm(id)) Terms[static_cast<std::size_t>(id)] = std::string(text);
}

// Type 1 starts at 54 and covers 54 to 64, exactly one entry of TermRanges. The span points into
// Terms, so it must not outlive this object, and it shows later SetTerm changes.
TLcfVocabularyShop TLcfVocabulary::ShopMessages(int type) const {
    static constexpr int firstIds[] = {41, 54, 67};
    if (type < 0 || type > 2) return {};
    return TLcfVocabularyShop(Terms).subspan(static_cast<std::size_t>(firstIds[type]), 11);
}

// Both sets lie in the range 80 to 89: type 0 covers 80 to 84 and type 1 covers 85 to 89.
TLcfVocabularyInn TLcfVocabulary::InnMessages(int type) const {
    static constexpr int firstIds[] = {80, 85};
    if (type < 0 || type > 1) return {};
    return TLcfVocabularyInn(Terms).subspan(static_cast<std::size_t>(firstIds[type]), 5);
}

} // namespace tavrel
