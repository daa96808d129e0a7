#include "world/CharacterIndex.h"

namespace tavrel {

void TCharacterIndex::Reset(int count) {
    Entries_.assign(static_cast<std::size_t>(count > 0 ? count : 0), TEntry{});
    // At most one bucket per slot is in use, so the table never gets more than half full.
    std::size_t size = 8;
    int bits = 3;
    while (size < 2 * Entries_.size()) {
        size *= 2;
        ++bits;
    }
    Buckets_.assign(size, TBucket{});
    Mask_ = size - 1;
    Shift_ = 64 - bits;
}

std::size_t TCharacterIndex::Find(std::uint64_t key) const {
    std::size_t i = HomeOf(key);
    while (Buckets_[i].Head != None && Buckets_[i].Key != key)
        i = (i + 1) & Mask_;
    return i;
}

int TCharacterIndex::First(int x, int y) const {
    if (Buckets_.empty()) return None;
    return Buckets_[Find(KeyOf(x, y))].Head;
}

void TCharacterIndex::File(int slot, int x, int y) {
    TEntry& entry = Entries_[static_cast<std::size_t>(slot)];
    if (entry.Filed && entry.X == x && entry.Y == y) return;
    Unfile(slot);
    const std::uint64_t key = KeyOf(x, y);
    TBucket& bucket = Buckets_[Find(key)];
    bucket.Key = key;
    // Each tile keeps its slots in ascending order: the list order the callers walk in.
    int* link = &bucket.Head;
    while (*link != None && *link < slot)
        link = &Entries_[static_cast<std::size_t>(*link)].Next;
    entry.Next = *link;
    *link = slot;
    entry.X = x;
    entry.Y = y;
    entry.Filed = true;
}

void TCharacterIndex::Unfile(int slot) {
    TEntry& entry = Entries_[static_cast<std::size_t>(slot)];
    if (!entry.Filed) return;
    const std::size_t at = Find(KeyOf(entry.X, entry.Y));
    int* link = &Buckets_[at].Head;
    while (*link != slot)
        link = &Entries_[static_cast<std::size_t>(*link)].Next;
    *link = entry.Next;
    entry.Next = None;
    entry.Filed = false;
    if (Buckets_[at].Head == None) EraseBucket(at);
}

// Backward-shift deletion: later buckets of the same probe run move up, so lookups never stop early at the
// hole.
void TCharacterIndex::EraseBucket(std::size_t hole) {
    std::size_t j = hole;
    for (;;) {
        j = (j + 1) & Mask_;
        if (Buckets_[j].Head == None) break;
        const std::size_t home = HomeOf(Buckets_[j].Key);
        // The bucket at j may fill the hole unless its home lies cyclically in (hole, j].
        const bool homeBetween = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (homeBetween) continue;
        Buckets_[hole] = Buckets_[j];
        hole = j;
    }
    Buckets_[hole] = TBucket{};
}

} // namespace tavrel
