/*
 * Simulated time and a simulated sound device for code that uses real threads. The clock lets one
 * registered thread run at a time: a thread that sleeps, waits or joins hands its turn on, and
 * time jumps to the earliest deadline only when no thread is ready. The output has no thread of
 * its own; each call first works out from the clock which buffers have fallen due, records their
 * samples, and logs events and misuses with them. The mutex `m` guards the turns, and threads
 * without the turn sit on `turns` until `running` points at them.
 */
#include "fakeaudio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/squarewave.h"

namespace fakeaudio {

namespace {

[[noreturn]] void hung(long long now, const char* why) {
    std::fprintf(stderr, "fake clock at %lld us: %s\n", now, why);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

FakeClock::FakeClock() {
    // The constructing thread is party 0 and has the turn from the outset; other threads get in
    // only through start().
    parties.push_back(std::make_unique<Party>(Party{0, Turn::RUNNING}));
    running = parties.front().get();
    byid[std::this_thread::get_id()] = running;
}

FakeClock::~FakeClock() {
    // A plain join hands no turn over, so the body must have ended by now or be able to end
    // without another turn.
    if (thread.joinable()) thread.join();
}

FakeClock::Party* FakeClock::self() {
    auto it = byid.find(std::this_thread::get_id());
    if (it == byid.end()) hung(now, "called from a thread it did not start");
    return it->second;
}

// Called by the party that stops running, with `m` held.
void FakeClock::handoff() {
    running = nullptr;
    // Ready parties go first, in the order they were woken, and no time passes for them.
    if (!ready.empty()) {
        running = ready.front();
        ready.pop_front();
    } else {
        Party* next = nullptr;
        // With deadlines 500 and 300 the clock jumps to 300 and that party runs; on a tie the
        // party registered earlier wins.
        for (const auto& p : parties)
            if (p->turn == Turn::WAITING && p->deadline != FOREVER &&
                (!next || p->deadline < next->deadline))
                next = p.get();
        if (!next) hung(now, "every thread waits for ever");
        if (next->deadline > horizonus)
            hung(now, "time runs past the horizon: a wait that never ends");
        now = std::max(now, next->deadline);
        running = next;
    }
    running->turn = Turn::RUNNING;
    turns.notify_all();
}

void FakeClock::block(std::unique_lock<std::mutex>& lk, Party* p) {
    pastwaits = 0;
    handoff();
    // The turn may have come straight back to `p`, when its own deadline is the earliest; the
    // condition then holds already and nothing sleeps.
    turns.wait(lk, [&] { return running == p; });
}

int FakeClock::party() {
    std::lock_guard<std::mutex> lk(m);
    return running ? running->id : -1;
}

long long FakeClock::nowus() {
    std::lock_guard<std::mutex> lk(m);
    return now;
}

void FakeClock::sleepus(long long us) {
    if (us <= 0) return;
    std::unique_lock<std::mutex> lk(m);
    Party* p = self();
    p->turn = Turn::WAITING;
    p->deadline = now + us;
    p->wakeable = false;
    block(lk, p);
}

void FakeClock::waituntil(std::unique_lock<std::mutex>& lock, long long deadlineus) {
    std::unique_lock<std::mutex> lk(m);
    if (deadlineus <= now) {
        // The first 999 past deadlines in a row return at once with `lock` still held. The next
        // one notes the trouble and becomes a real wait of 1000 us, so that the other threads get
        // a turn.
        if (++pastwaits < 1000) return;
        if (trouble.empty())
            trouble = "at " + std::to_string(now) +
                      " us a thread spins, waiting for a time already past";
        deadlineus = now + 1000;
    }
    Party* p = self();
    p->turn = Turn::WAITING;
    p->deadline = deadlineus;
    p->wakeable = true;
    // The party is marked as waiting under `m` before the caller's lock goes, so a wake() that
    // follows a change made under that lock cannot be missed.
    lock.unlock();
    block(lk, p);
    // Callers take their own lock before `m`; taking it back with `m` still held would reverse
    // that order and could deadlock.
    lk.unlock();
    lock.lock();
}

void FakeClock::wake() {
    std::lock_guard<std::mutex> lk(m);
    for (const auto& p : parties)
        if (p->turn == Turn::WAITING && p->wakeable) {
            // Only waituntil() can be cut short, not a sleep or a join. The waker keeps its turn
            // until it blocks itself.
            p->turn = Turn::READY;
            ready.push_back(p.get());
        }
}

void FakeClock::start(std::function<void()> body) {
    std::lock_guard<std::mutex> lk(m);
    if (worker && worker->turn != Turn::DONE) hung(now, "a second thread started");
    // Joining with `m` held cannot deadlock: DONE is set in the worker's last hold of `m`.
    if (thread.joinable()) thread.join();
    // Finished parties stay in the list, so ids are not reused: the first worker is 1, the next 2.
    parties.push_back(std::make_unique<Party>(Party{static_cast<int>(parties.size()), Turn::READY}));
    Party* p = parties.back().get();
    worker = p;
    ready.push_back(p);
    thread = std::thread([this, p, body = std::move(body)] {
        {
            std::unique_lock<std::mutex> lk(m);
            byid[std::this_thread::get_id()] = p;
            turns.wait(lk, [&] { return running == p; });
        }
        body();
        std::lock_guard<std::mutex> lk(m);
        p->turn = Turn::DONE;
        if (joiner) {
            joiner->turn = Turn::READY;
            ready.push_back(joiner);
            joiner = nullptr;
        }
        handoff();
    });
}

void FakeClock::join() {
    std::unique_lock<std::mutex> lk(m);
    // The turn is given up before the real join; otherwise the worker would wait for it for ever.
    if (worker && worker->turn != Turn::DONE) {
        Party* p = self();
        p->turn = Turn::WAITING;
        p->deadline = FOREVER;
        p->wakeable = false;
        joiner = p;
        block(lk, p);
    }
    lk.unlock();
    if (thread.joinable()) thread.join();
}

// The device takes a buffer at its opening and every buffer period after, as SDL's audio
// thread does; between two calls nothing can have changed how it plays, so it catches up at
// each call.
void FakeOutput::catchup() {
    if (!isopen) return;
    long long t = clock.nowus();
    for (;;) {
        // Each due time is computed from the buffer count, so rounding does not add up; at speed 2
        // the buffers come twice as often.
        long long at = openedat + static_cast<long long>(static_cast<double>(buffers) *
                                                         platform::DEVICESAMPLES * 1e6 /
                                                         (platform::SAMPLERATE * speed));
        if (at > t) break;
        ++buffers;
        std::vector<std::int16_t>& out = played.back();
        if (ispaused) {
            out.insert(out.end(), platform::DEVICESAMPLES, 0);
            continue;
        }
        // A stalled device lets the period go by but takes nothing and records nothing, whereas a
        // paused one records silence.
        if (stalled) continue;
        std::size_t n = std::min<std::size_t>(platform::DEVICESAMPLES, waiting.size());
        out.insert(out.end(), waiting.begin(), waiting.begin() + static_cast<long>(n));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<long>(n));
        // A queue that runs short is filled up with silence: 10 samples too few give 10 zeros.
        out.insert(out.end(), platform::DEVICESAMPLES - n, 0);
    }
}

void FakeOutput::tone(bool begins) {
    // The tone's thread becomes `owner` only at its first device call; until then calls from other
    // threads are not reported.
    toneparty = begins ? clock.party() : -1;
    owner = -1;
}

void FakeOutput::use(const char* call) {
    if (!isopen) note(std::string("misuse: ") + call + " on a closed device");
    int p = clock.party();
    if (p == toneparty) owner = p;
    if (owner >= 0 && p != owner)
        note(std::string("misuse: ") + call + " from thread " + std::to_string(p) +
             " while thread " + std::to_string(owner) + " plays a tone");
    catchup();
}

void FakeOutput::stall(bool s) {
    catchup();
    stalled = s;
}

long long FakeOutput::when(const std::string& what, int nth) const {
    // `nth` counts from 1; with fewer matches the result is -1.
    for (const Event& e : events)
        if (e.what == what && --nth == 0) return e.us;
    return -1;
}

int FakeOutput::count(const std::string& what) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const Event& e) { return e.what == what; }));
}

std::string FakeOutput::misuses() const {
    std::string out;
    for (const Event& e : events)
        if (e.what.rfind("misuse", 0) == 0) out += std::to_string(e.us) + " us: " + e.what + "\n";
    return out;
}

bool FakeOutput::start() {
    if (started) note("misuse: started twice");
    clock.sleepus(startus);
    started = startok;
    note(startok ? "start" : "start failed");
    return startok;
}

void FakeOutput::stop() {
    if (!started || isopen) note("misuse: stopped while not started or open");
    started = false;
    note("stop");
}

bool FakeOutput::open() {
    if (!started || isopen) note("misuse: opened while not started or open");
    clock.sleepus(openus);
    if (!openok) {
        note("open failed");
        return false;
    }
    isopen = true;
    ispaused = true;
    stalled = false;
    openedat = clock.nowus();
    buffers = 0;
    waiting.clear();
    // Each opening records into a new entry, which catchup() finds as the last one.
    played.emplace_back();
    note("open");
    return true;
}

void FakeOutput::close() {
    // Buffers due before the close are still recorded; what is left in the queue is then dropped.
    use("close");
    isopen = false;
    waiting.clear();
    note("close");
}

void FakeOutput::pause(bool p) {
    // Catches up under the old state first, so time already gone by is not recorded as if the
    // change had come earlier.
    use("pause");
    if (p != ispaused) note(p ? "pause" : "play");
    bool starting = ispaused && !p;
    ispaused = p;
    // The worst moment for the device to wake: at once, taking a buffer of what is queued
    // before the game's thread can queue more.
    if (starting) {
        openedat = clock.nowus();
        buffers = 0;
        catchup();
    }
}

void FakeOutput::queue(const std::int16_t* samples, std::size_t n) {
    // Buffers due up to this moment are taken before the new samples join, so late samples leave a
    // gap of silence.
    use("queue");
    waiting.insert(waiting.end(), samples, samples + n);
}

std::size_t FakeOutput::queued() {
    use("queued");
    return waiting.size();
}

}  // namespace fakeaudio
