/*
 * Hands out generated text lines oldest first, from one queue the whole process shares.
 */
#include "party/LcfMessagePool.h"

namespace tavrel {

std::string TLcfMessagePool::Pop() {
    if (Lines_.empty()) return {};
    std::string first = std::move(Lines_.front());
    Lines_.pop_front();
    return first;
}

TLcfMessagePool& MessagePool() {
    static TLcfMessagePool pool;
    return pool;
}

} // namespace tavrel
