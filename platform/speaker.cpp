// The speaker's pacing and its device's life.  The game's thread renders each tone, queues it
// and waits until the device has played it; a thread beside it, started by the first tone
// that sounds, loads the audio library and finds the device, pauses it when the queue has
// drained and lets it go after a silence.  Both wait only through the SpeakerClock, and
// touch the device only through the AudioOutput.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/speaker.h"
#include "platform/squarewave.h"

namespace platform {

namespace {

// Queued silence ahead of a sound that starts from an empty queue, so that the device
// never takes half a note and pads the rest of its buffer: a chirp plays in one piece.
constexpr std::size_t LEADSAMPLES = 3 * DEVICESAMPLES;
// How long a tone waits for the device to be found (the first) or opened again (after a
// silence) before it is played as silence instead.
constexpr long long FIRSTOPENUS = 2000000;
constexpr long long REOPENUS = 1000000;

long long samplesus(long long samples) { return samples * 1000000 / SAMPLERATE; }

class PacedSpeaker final : public Speaker, public OwedSilence {
public:
    // Nothing is loaded and no thread runs until a tone is to be heard: most runs of a
    // terminal game are where no sound reaches anybody, or with Tone off.
    PacedSpeaker(AudioOutput& output, SpeakerClock& clock, const SpeakerOptions& options)
        : output(output),
          clock(clock),
          countus(options.countus > 0 ? options.countus : TONECOUNTUS),
          idleus(options.idleclosems > 0 ? options.idleclosems * 1000LL : 0),
          owes(options.owesilence),
          audible(options.audible),
          wave(SAMPLERATE, SQUAREAMPLITUDE, countus) {}
    ~PacedSpeaker() override {
        if (!started) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        clock.wake();
        clock.join();
    }

    void setpitch(unsigned hz) override { pitch = hz; }
    void speakeron() override { on = true; }
    void speakeroff() override { on = false; }
    void toneloop(unsigned count) override;
    void settle() override;

private:
    // UNLOADED until the first tone that sounds, LOADING until the first open is done;
    // CLOSED after a silence, OPENING while a tone waits for the worker to open it again;
    // NONE for good when there is no sound.
    enum class State { UNLOADED, LOADING, OPEN, CLOSED, OPENING, NONE };

    AudioOutput& output;
    SpeakerClock& clock;
    const long countus;
    const long long idleus;
    const bool owes;
    const std::function<bool()> audible;

    // The game's side only.
    unsigned pitch = 0;
    bool on = false;
    SquareWave wave;
    long long deadline = 0;    // when the last silent tone ends (clock us), owed or slept
    bool owing = false;        // `deadline` may lie ahead, not yet waited for
    long long firstcall = -1;  // when the first tone began waiting for the device
    bool started = false;      // the worker
    std::vector<std::int16_t> samples;

    // Shared with the worker under `mutex`.  While `busy` the game's thread uses the device
    // without the lock (it sleeps in there), and the worker leaves the device alone.
    std::mutex mutex;
    State state = State::UNLOADED;
    bool busy = false;
    bool stopping = false;
    bool paused = true;
    long long drainedat = 0;   // when the device will have played all that was queued

    void run();
    bool acquire(bool sounds);
    void release(long long until);
};

void PacedSpeaker::run() {
    bool loaded = output.start();
    bool opened = loaded && output.open();
    std::unique_lock<std::mutex> lock(mutex);
    state = opened ? State::OPEN : State::NONE;
    paused = true;
    drainedat = clock.nowus();
    clock.wake();

    while (!stopping && state != State::NONE) {
        if (state == State::OPENING) {
            lock.unlock();
            opened = output.open();
            lock.lock();
            state = opened ? State::OPEN : State::NONE;
            paused = true;
            drainedat = clock.nowus();
            clock.wake();
            continue;
        }
        if (state != State::OPEN || busy) {
            clock.waituntil(lock, SpeakerClock::FOREVER);
            continue;
        }
        // Open and idle: pause once the last sound is out, and let the device go after a
        // silence, since even a paused device's thread wakes every buffer to feed silence.
        long long now = clock.nowus();
        if (now < drainedat) {
            clock.waituntil(lock, drainedat);
            continue;
        }
        std::size_t left = output.queued();
        if (left > 0) {
            drainedat = now + samplesus(static_cast<long long>(left));
            continue;
        }
        if (!paused) {
            output.pause(true);
            paused = true;
        }
        if (now < drainedat + idleus) {
            clock.waituntil(lock, drainedat + idleus);
            continue;
        }
        output.close();
        state = State::CLOSED;
    }

    if (state == State::OPEN) output.close();
    state = State::NONE;
    clock.wake();
    lock.unlock();
    if (loaded) output.stop();
}

// Whether the device is there for this tone (and reserved for it), or the tone is silence.
// Only a tone that `sounds` brings the library in; silence before it is only waited out.
bool PacedSpeaker::acquire(bool sounds) {
    std::unique_lock<std::mutex> lock(mutex);
    if (state == State::UNLOADED) {
        if (!sounds) return false;
        if (audible && !audible()) {
            state = State::NONE;
            return false;
        }
        state = State::LOADING;
        firstcall = clock.nowus();
        started = true;
        clock.start([this] { run(); });
    }
    if (state == State::LOADING) {
        while (state == State::LOADING && clock.nowus() < firstcall + FIRSTOPENUS)
            clock.waituntil(lock, firstcall + FIRSTOPENUS);
    }
    if (state == State::CLOSED) {
        state = State::OPENING;
        clock.wake();
    }
    if (state == State::OPENING) {
        long long until = clock.nowus() + REOPENUS;
        while (state == State::OPENING && clock.nowus() < until) clock.waituntil(lock, until);
    }
    if (state != State::OPEN) return false;
    busy = true;
    return true;
}

void PacedSpeaker::release(long long until) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        busy = false;
        drainedat = until;
    }
    clock.wake();
}

void PacedSpeaker::settle() {
    // Called before nearly every call of the console: nothing but a test when nothing is owed.
    if (!owing) return;
    owing = false;
    long long now = clock.nowus();
    if (deadline > now) clock.sleepus(deadline - now);
}

void PacedSpeaker::toneloop(unsigned count) {
    long long us = static_cast<long long>(count) * countus;
    unsigned hz = on ? pitch : 0;
    // A sound comes after the silence owed before it, which is waited out without holding
    // the device, as it was slept through before.
    if (owes && hz != 0) {
        bool silent;
        {
            std::lock_guard<std::mutex> lock(mutex);
            silent = state == State::NONE;
        }
        if (!silent) settle();
    }
    if (acquire(hz != 0)) {
        Note note = wave.next(hz, us);
        std::size_t queued = output.queued();
        samples.clear();
        if (queued < LEADSAMPLES / 3) samples.assign(LEADSAMPLES - queued, 0);
        wave.render(note, samples);
        if (!samples.empty()) output.queue(samples.data(), samples.size());
        // Only the worker pauses, and only while the device is not ours.
        if (paused) {
            output.pause(false);
            paused = false;
        }
        // The DOS loop took this long.  The rhythm follows the device's own clock (wait
        // until what was just queued has been played, the lead aside): pacing by the system
        // clock instead lets the two drift apart, and an emptied queue mid-chirp is a gap.
        long long limit = clock.nowus() + 2 * us + 100000;  // a device that stops taking samples
        for (;;) {
            queued = output.queued();
            if (queued <= LEADSAMPLES) break;
            long long t = clock.nowus();
            if (t >= limit) break;
            long long wait = samplesus(static_cast<long long>(queued - LEADSAMPLES));
            if (wait > limit - t) wait = limit - t;
            if (wait < 500) wait = 500;
            clock.sleepus(wait);
        }
        long long now = clock.nowus();
        deadline = now;
        // What is left, and the buffer the device holds, are still to be heard.
        release(now + samplesus(static_cast<long long>(queued + 2 * DEVICESAMPLES)));
        return;
    }
    // No device: the same wait, and the wave runs on as if it had been heard, so that the
    // speaker's notes are those of the calls alone, whenever a device comes.
    wave.next(hz, us);
    long long now = clock.nowus();
    if (deadline < now) deadline = now;
    deadline += us;
    if (owes)
        owing = true;
    else
        clock.sleepus(deadline - now);
}

}  // namespace

std::unique_ptr<Speaker> pacedspeaker(AudioOutput& output, SpeakerClock& clock,
                                      const SpeakerOptions& options) {
    return std::make_unique<PacedSpeaker>(output, clock, options);
}

}  // namespace platform
