// The comparison operators of event data, shared by the pages' variable condition, the conditional branch
// and the battle pages' branch.
#pragma once

#include <cstdint>
#include <optional>

namespace tavrel {

// 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=; nothing for any other operator, which each caller answers its own way.
inline std::optional<bool> CompareByOperator(std::int64_t value, std::int64_t target, int op) {
    switch (op) {
    case 0:
        return value == target;
    case 1:
        return value >= target;
    case 2:
        return value <= target;
    case 3:
        return value > target;
    case 4:
        return value < target;
    case 5:
        return value != target;
    default:
        return std::nullopt;
    }
}

} // namespace tavrel
