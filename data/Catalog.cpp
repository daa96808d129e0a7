#include "data/Catalog.h"

#include <algorithm>

namespace tavrel {

// The last id bounds the search, then the record is tried at position id - 1, where it sits when
// ids run from 1 without gaps. The scan serves tables with gaps: with ids 1, 2, 5, id 2 is found
// directly, 5 by the scan, and 9 is rejected at once.
TCatalogItem* TCatalog::FindById(std::int32_t id) const {
    if (!Items.empty() && Items.back()->Id < id) return nullptr;
    if (id >= 1 && id <= Count() && Items[static_cast<std::size_t>(id - 1)]->Id == id)
        return Items[static_cast<std::size_t>(id - 1)].get();
    for (const auto& item : Items)
        if (item->Id == id) return item.get();
    return nullptr;
}

namespace {

// Appending is tried first, so adding ids in ascending order moves nothing. With ids 1, 2, 5,
// asking for 4 inserts it before 5, and asking for 5 returns the existing record unchanged.
template <class TCreate>
TCatalogItem& FindOrInsert(std::vector<std::unique_ptr<TCatalogItem>>& items, std::int32_t id,
                           TCreate create) {
    if (items.empty() || id > items.back()->Id) {
        items.push_back(create(id));
        return *items.back();
    }
    // The list is kept in id order, so the first record not below id is the place.
    auto at = std::lower_bound(items.begin(), items.end(), id,
                               [](const auto& item, std::int32_t v) { return item->Id < v; });
    if (at != items.end() && (*at)->Id == id) return **at;
    at = items.insert(at, create(id));
    return **at;
}

} // namespace

TCatalogItem& TCatalog::FindOrCreate(std::int32_t id) {
    return FindOrInsert(Items, id, [this](std::int32_t n) { return CreateItem(n); });
}

TCatalogItem& TCatalog::FindOrCreateToRead(std::int32_t id) {
    return FindOrInsert(Items, id, [this](std::int32_t n) { return CreateItemToRead(n); });
}

// Numbers from the last id and does not fill gaps: 1, 2, 5 is followed by 6.
TCatalogItem& TCatalog::AddNext() {
    std::int32_t id = Items.empty() ? 1 : Items.back()->Id + 1;
    Items.push_back(CreateItem(id));
    return *Items.back();
}

// Each later id drops by one, so gaps stay: deleting 2 from 1, 2, 5 leaves 1, 4. Ids held
// elsewhere are not adjusted. An unknown id changes nothing.
void TCatalog::DeleteAndRenumber(std::int32_t id) {
    auto at = std::find_if(Items.begin(), Items.end(), [id](const auto& item) { return item->Id == id; });
    if (at == Items.end()) return;
    at = Items.erase(at);
    for (; at != Items.end(); ++at)
        (*at)->SetId((*at)->Id - 1);
}

// Discards the existing records even when growing. A count of zero or less leaves the table empty,
// and the clamp keeps a negative count from becoming a huge reservation.
void TCatalog::Resize(int count) {
    Clear();
    Items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int id = 1; id <= count; ++id)
        Items.push_back(CreateItem(id));
}

TCatalogItem& TCatalog::GetById(std::int32_t id) const {
    if (TCatalogItem* item = FindById(id)) return *item;
    throw EMissingRecord(Message);
}

TCatalogItem& TCatalog::GetAt(int index) const {
    if (TCatalogItem* item = ItemAt(index)) return *item;
    throw EMissingRecord(Message);
}

void TCatalog::Read(TLcfReader& in) {
    Clear();
    try {
        std::uint32_t count = ReadBerSize(in);
        // Each record takes at least its id and its closing 0.
        if (count > in.Remaining() / 2) throw EStreamReadError();
        Items.reserve(count);
        // Records are read in file order and put in id order once at the end, so a file listing
        // them backwards cannot make each insertion move the whole list. A repeated id keeps
        // its last occurrence, as reading it again into the same record would.
        bool ordered = true;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::int32_t id = ReadBerInt(in);
            // Equal ids count as out of order too, so duplicates reach the cleanup below.
            if (!Items.empty() && id <= Items.back()->Id) ordered = false;
            auto item = CreateItemToRead(id);
            item->ReadChunks(in);
            Items.push_back(std::move(item));
        }
        if (!ordered) {
            // The sort must be stable: records with the same id keep their file order, which tells
            // the next step which came last.
            std::stable_sort(Items.begin(), Items.end(),
                             [](const auto& a, const auto& b) { return a->Id < b->Id; });
            // Working from the back keeps the last record of each id and gathers the survivors at
            // the end. Ids 2, 1, 2 sort to 1, 2, 2; the later 2 and the 1 are kept, and one
            // leftover slot at the front is erased.
            auto last = std::unique(Items.rbegin(), Items.rend(),
                                    [](const auto& a, const auto& b) { return a->Id == b->Id; });
            Items.erase(Items.begin(), last.base());
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::Write(TLcfWriter& out) {
    WriteBerInt(out, Count());
    for (const auto& item : Items) {
        WriteBerInt(out, item->Id);
        item->WriteChunks(out);
    }
}

void TCatalog::Assign(const TCatalog& source) {
    // Without this check, Clear would destroy the very records about to be copied.
    if (&source == this) return;
    Clear();
    for (const auto& item : source.Items)
        FindOrCreate(item->Id).Assign(*item);
}

} // namespace tavrel
