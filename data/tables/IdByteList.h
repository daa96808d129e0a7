// Byte-per-id lists of database records (resistance ranks, membership flags) whose count chunk
// and block may disagree.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

// Entries a list really has: a count chunk larger than its block (or negative) must not make a
// reader or writer pass the buffer, so the smaller of the two governs.
int EffectiveListCount(std::int32_t count, const std::vector<std::uint8_t>& bytes);

// The entry of a 1-based id, or `beyond` for an id outside the list.
std::uint8_t ListEntry(std::int32_t count, const std::vector<std::uint8_t>& bytes, int id,
                       std::uint8_t beyond);

// Makes the count and the block agree at the effective count, so the written count chunk
// always matches the written block.
void FitList(std::int32_t& count, std::vector<std::uint8_t>& bytes);

// Before writing: the list is first cut to `limit` entries (the number of states or attributes)
// and then after its last entry that differs from `fill`. Cutting first leaves no trailing fill
// entries, so equal lists are always written the same way.
void TrimList(std::int32_t& count, std::vector<std::uint8_t>& bytes, int limit, std::uint8_t fill);

} // namespace tavrel
