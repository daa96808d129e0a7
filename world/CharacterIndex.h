// Which characters stand on which tile: numbered slots (the map gives each character of its list one, in
// list order) filed under their tile, so that a step asks only the few on its target and not the whole
// list. Memory grows with the number of characters, never with the map's area.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

class TCharacterIndex {
public:
    static constexpr int None = -1;

    // count slots, none filed.
    void Reset(int count);
    int Count() const { return static_cast<int>(Entries_.size()); }

    // Files the slot under (x, y), taking it from the tile it was filed under.
    void File(int slot, int x, int y);
    void Unfile(int slot);
    bool IsFiled(int slot) const { return Entries_[static_cast<std::size_t>(slot)].Filed; }
    bool IsFiledAt(int slot, int x, int y) const {
        const TEntry& e = Entries_[static_cast<std::size_t>(slot)];
        return e.Filed && e.X == x && e.Y == y;
    }

    // The lowest slot filed under (x, y), then the next higher one under the same tile; None at the end.
    int First(int x, int y) const;
    int Next(int slot) const { return Entries_[static_cast<std::size_t>(slot)].Next; }

private:
    struct TEntry {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        int Next = None;
        bool Filed = false;
    };
    // Open addressing with linear probing; Head None marks a free bucket.
    struct TBucket {
        std::uint64_t Key = 0;
        int Head = None;
    };

    static std::uint64_t KeyOf(int x, int y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    std::size_t HomeOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> Shift_);
    }
    // The bucket holding key, or the free bucket where it would go.
    std::size_t Find(std::uint64_t key) const;
    void EraseBucket(std::size_t bucket);

    std::vector<TEntry> Entries_;
    std::vector<TBucket> Buckets_;
    std::size_t Mask_ = 0;
    int Shift_ = 64;
};

} // namespace tavrel
