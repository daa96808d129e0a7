#include "platform/DescriptorWait.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace tavrel {

bool WaitReadable(int fd, double timeoutMs) {
    using TClock = std::chrono::steady_clock;
    // Rounded up: a wake a few nanoseconds short of a due time would only be followed by another.
    const auto timeout =
        std::chrono::ceil<std::chrono::nanoseconds>(std::chrono::duration<double, std::milli>(timeoutMs));
    const TClock::time_point deadline = TClock::now() + timeout;
    for (;;) {
        const long long ns = std::chrono::nanoseconds(deadline - TClock::now()).count();
        const long long wait = ns > 0 ? ns : 0;
        const timespec span{static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
        pollfd entry{fd, POLLIN, 0};
        const int ready = ppoll(&entry, 1, &span, nullptr);
        // An error or hang-up counts as ready too: the read that follows reports it.
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

} // namespace tavrel
