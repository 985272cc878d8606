// A clock in which no real time passes, and an audio device that plays as that clock moves:
// the speaker's threads run on them one at a time, in an order fixed by the clock alone, so
// a test comes out the same however fast or loaded the machine is.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/speaker.h"
#include "platform/speakerclock.h"

namespace fakeaudio {

// Every thread that uses the clock takes its turn: one runs, the others wait in the clock.
// Time moves only when none can run, straight to the earliest deadline of those waiting
// (the lowest-numbered thread first on a tie; the thread that made the clock is number 0).
// When every thread waits for ever, or time would pass `horizonus`, the program is hung:
// the clock says so and aborts instead of hanging the test.  A thread that keeps waiting
// for a time already past would spin for ever (nothing else runs meanwhile): the clock
// notes it in `trouble` and moves time on a millisecond, so that the test can go on and
// fail.
class FakeClock final : public platform::SpeakerClock {
public:
    FakeClock();
    ~FakeClock() override;

    long long nowus() override;
    void sleepus(long long us) override;
    void waituntil(std::unique_lock<std::mutex>& lock, long long deadlineus) override;
    void wake() override;
    void start(std::function<void()> body) override;
    void join() override;

    long long horizonus = 600LL * 1000000;
    std::string trouble;
    int party();  // the number of the thread that runs now

private:
    enum class Turn { RUNNING, READY, WAITING, DONE };
    struct Party {
        int id;
        Turn turn;
        long long deadline = FOREVER;
        bool wakeable = false;
    };

    std::mutex m;
    std::condition_variable turns;
    long long now = 0;
    std::vector<std::unique_ptr<Party>> parties;
    std::map<std::thread::id, Party*> byid;
    std::deque<Party*> ready;
    Party* running = nullptr;
    Party* worker = nullptr;
    long pastwaits = 0;
    Party* joiner = nullptr;
    std::thread thread;

    Party* self();
    void handoff();
    void block(std::unique_lock<std::mutex>& lk, Party* p);
};

// A device in the manner of SDL's queued audio: from its opening it takes DEVICESAMPLES
// every buffer period of the fake clock, from the queue when it plays (padded with silence
// when the queue runs short) and silence while paused, and writes what it took to `played`,
// as SDL's disk driver writes its file.  Its periods start again when it is set playing,
// with a buffer taken at once.
class FakeOutput final : public platform::AudioOutput {
public:
    explicit FakeOutput(FakeClock& clock) : clock(clock) {}

    // Knobs.
    long long startus = 100000;  // loading the library
    bool startok = true;
    long long openus = 20000;
    bool openok = true;
    double speed = 1.0;  // the device's clock against the fake clock: no two crystals agree

    // Stops (or starts again) taking samples from the queue, as a hung device does.
    void stall(bool stalled);
    // Brackets a tone: from the first call the tone makes, the device is its thread's alone
    // until the tone ends, and a call from another thread is a misuse.
    void tone(bool begins);

    // Record.
    struct Event {
        long long us;
        std::string what;  // start, stop, open, open failed, close, pause, play
    };
    std::vector<Event> events;
    std::vector<std::vector<std::int16_t>> played;  // one per opening
    bool isopen = false;
    bool ispaused = true;
    bool started = false;

    long long when(const std::string& what, int nth = 1) const;  // -1 if it has not happened
    int count(const std::string& what) const;
    std::string misuses() const;  // calls a real device would refuse, one a line; empty if none

    // AudioOutput
    bool start() override;
    void stop() override;
    bool open() override;
    void close() override;
    void pause(bool paused) override;
    void queue(const std::int16_t* samples, std::size_t n) override;
    std::size_t queued() override;

private:
    FakeClock& clock;
    std::deque<std::int16_t> waiting;
    bool stalled = false;
    int toneparty = -1;  // the thread that plays a tone now
    int owner = -1;      // the same, once it has used the device for the tone
    long long openedat = 0;
    long long buffers = 0;  // buffers taken since the opening
    void catchup();
    void use(const char* call);
    void note(const std::string& what) { events.push_back({clock.nowus(), what}); }
};

}  // namespace fakeaudio
