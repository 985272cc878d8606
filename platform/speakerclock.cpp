/*
 * Keeps real time for the speaker: wake() ends waits on the condition variable, but not a
 * sleepus().
 */
#include "platform/speakerclock.h"

#include <time.h>

#include <chrono>
#include <utility>

#include "platform/clock.h"

namespace platform {

SystemClock::~SystemClock() {
    if (worker.joinable()) worker.join();
}

long long SystemClock::nowus() { return monotonicus(); }

void SystemClock::sleepus(long long us) {
    if (us <= 0) return;
    struct timespec ts = {static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    // A signal leaves the unslept time in ts, and the loop sleeps that too.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void SystemClock::waituntil(std::unique_lock<std::mutex>& lock, long long deadlineus) {
    // Taken as a duration, FOREVER would overflow in nanoseconds.
    if (deadlineus == FOREVER) {
        changed.wait(lock);
        return;
    }
    long long left = deadlineus - monotonicus();
    if (left > 0) changed.wait_for(lock, std::chrono::microseconds(left));
}

void SystemClock::wake() { changed.notify_all(); }

// Assigning over a thread not yet joined terminates the process.
void SystemClock::start(std::function<void()> body) { worker = std::thread(std::move(body)); }

void SystemClock::join() {
    if (worker.joinable()) worker.join();
}

}  // namespace platform
