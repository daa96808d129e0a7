// Sleeping until a descriptor has input, with a timeout kept to the nanosecond.
#pragma once

namespace tavrel {

// Sleeps until `fd` is readable or `timeoutMs` (with fractions) has passed; true when readable
// (or broken: the read that follows tells).
// Signals do not cut the wait short, and it never ends before the time is up unless input
// came; a timeout of zero or less only looks.
bool WaitReadable(int fd, double timeoutMs);

} // namespace tavrel
