// The queue of text lines the game itself generates (level-up reports and the like), moved into
// the message window by the interpreter on the map and by the battle scene. An empty line ends a
// page. Created once; cleared at every reset of the game.
#pragma once

#include <deque>
#include <string>

namespace tavrel {

class TLcfMessagePool {
public:
    int Count() const { return static_cast<int>(Lines_.size()); }
    void Clear() { Lines_.clear(); }
    // An empty text is a page break.
    void Push(std::string text) { Lines_.push_back(std::move(text)); }
    // The first line, removed; an empty text when the pool is empty.
    std::string Pop();

private:
    std::deque<std::string> Lines_;
};

// The process-wide pool.
TLcfMessagePool& MessagePool();

} // namespace tavrel
