// The wait on a descriptor that the window's frame wait sleeps in: it wakes for input, and
// otherwise never before its time, whatever signals come meanwhile.
#include "platform/DescriptorWait.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace tavrel {
namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

class DescriptorWaitTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT_EQ, which returns from the function on failure, so a failed
    // pipe is only recorded here.
    DescriptorWaitTest() { EXPECT_EQ(pipe(Ends), 0); }
    ~DescriptorWaitTest() override {
        close(Ends[0]);
        close(Ends[1]);
    }
    void Write() { ASSERT_EQ(write(Ends[1], "x", 1), 1); }
    int Ends[2] = {-1, -1};
};

TEST_F(DescriptorWaitTest, WithoutInputItSleepsTheWholeTimeoutFractionsIncluded) {
    // A wait that rounded 0.25 ms down to 0 would return too soon and fail the lower bound. No
    // upper bound is checked, since the scheduler may wake the thread late.
    for (double timeout : {0.25, 1.5, 6.0}) {
        const TClock::time_point start = TClock::now();
        EXPECT_FALSE(WaitReadable(Ends[0], timeout));
        EXPECT_GE(MsSince(start), timeout) << timeout;
    }
    for (double timeout : {0.0, -3.0})
        EXPECT_FALSE(WaitReadable(Ends[0], timeout)) << timeout;
}

TEST_F(DescriptorWaitTest, InputEndsTheWait) {
    Write();
    EXPECT_TRUE(WaitReadable(Ends[0], 0));
    EXPECT_TRUE(WaitReadable(Ends[0], 10000));
    char byte = 0;
    // Waiting does not consume the byte, as the two waits above show. It is read here so that the
    // next wait starts on an empty pipe.
    ASSERT_EQ(read(Ends[0], &byte, 1), 1);

    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Write();
    });
    const TClock::time_point start = TClock::now();
    EXPECT_TRUE(WaitReadable(Ends[0], 10000));
    // Far above the writer's 2 ms yet half the timeout, so a slow machine passes but a wait that
    // ran its full time does not.
    EXPECT_LT(MsSince(start), 5000);
    writer.join();
}

// At namespace scope because a signal handler must be a plain function pointer, so its lambda can
// capture nothing.
std::atomic<int> SignalsSeen{0};

TEST_F(DescriptorWaitTest, ASignalDoesNotEndTheWaitEarly) {
    SignalsSeen = 0; // counted afresh when the test is repeated
    struct sigaction action{};
    struct sigaction previous{};
    action.sa_handler = [](int) { SignalsSeen.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    // The signal has to reach the waiting thread itself; handled on another thread, it would not
    // interrupt the wait.
    const pthread_t waiter = pthread_self();
    std::thread signaller([waiter] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        pthread_kill(waiter, SIGUSR1);
    });
    const TClock::time_point start = TClock::now();
    EXPECT_FALSE(WaitReadable(Ends[0], 30));
    EXPECT_GE(MsSince(start), 30);
    // Joined before the old action is restored: a SIGUSR1 arriving under the default action would
    // end the process.
    signaller.join();
    EXPECT_EQ(SignalsSeen.load(), 1);
    sigaction(SIGUSR1, &previous, nullptr);
}

} // namespace
} // namespace tavrel
