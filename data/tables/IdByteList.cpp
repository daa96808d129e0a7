/*
 * Keeps a count and its byte block usable together: lookups are bounded by the smaller of the two,
 * and the fitting functions shorten both.
 */
#include "data/tables/IdByteList.h"

#include <algorithm>

namespace tavrel {

int EffectiveListCount(std::int32_t count, const std::vector<std::uint8_t>& bytes) {
    if (count <= 0) return 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), bytes.size()));
}

std::uint8_t ListEntry(std::int32_t count, const std::vector<std::uint8_t>& bytes, int id,
                       std::uint8_t beyond) {
    if (id < 1 || id > EffectiveListCount(count, bytes)) return beyond;
    return bytes[static_cast<std::size_t>(id - 1)];
}

void FitList(std::int32_t& count, std::vector<std::uint8_t>& bytes) {
    count = EffectiveListCount(count, bytes);
    bytes.resize(static_cast<std::size_t>(count));
}

void TrimList(std::int32_t& count, std::vector<std::uint8_t>& bytes, int limit, std::uint8_t fill) {
    // Fitting first keeps count - 1 inside the block in the loop below. With limit 4 and fill 0, 1
    // 0 2 0 7 is cut to 1 0 2 0 and ends as 1 0 2.
    FitList(count, bytes);
    if (count > std::max(limit, 0)) count = std::max(limit, 0);
    while (count > 0 && bytes[static_cast<std::size_t>(count - 1)] == fill)
        --count;
    bytes.resize(static_cast<std::size_t>(count));
}

} // namespace tavrel
