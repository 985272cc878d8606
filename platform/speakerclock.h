// The time the speaker keeps, and the one thread beside the game's that it runs.  Every wait
// of the speaker, the game's and the device thread's alike, goes through this, so a test can
// run the whole speaker on a clock of its own in which no real time passes.
#pragma once

#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class SpeakerClock {
public:
    static constexpr long long FOREVER = LLONG_MAX;

    virtual ~SpeakerClock() = default;

    // Microseconds from a fixed point; only differences mean anything.
    virtual long long nowus() = 0;
    // Sleeps on the caller's thread, holding nothing.
    virtual void sleepus(long long us) = 0;
    // Lets `lock` go and sleeps until `deadlineus` (or FOREVER) or until wake(), then takes
    // it again.  It may also come back early for no reason: callers test what they wait for.
    // Every waiter holds the same mutex.
    virtual void waituntil(std::unique_lock<std::mutex>& lock, long long deadlineus) = 0;
    // Ends every waituntil() now in progress.
    virtual void wake() = 0;
    // Runs `body` on a thread of its own (one at a time); join() waits for it to end.
    virtual void start(std::function<void()> body) = 0;
    virtual void join() = 0;
};

// The machine's monotonic clock, nanosleep and a real thread.
class SystemClock final : public SpeakerClock {
public:
    ~SystemClock() override;
    long long nowus() override;
    void sleepus(long long us) override;
    void waituntil(std::unique_lock<std::mutex>& lock, long long deadlineus) override;
    void wake() override;
    void start(std::function<void()> body) override;
    void join() override;

private:
    std::condition_variable changed;
    std::thread worker;
};

}  // namespace platform
