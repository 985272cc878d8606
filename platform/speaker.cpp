// The speaker: a square wave queued sample-exactly to an SDL audio device (no window, no
// events), or silence with the same rhythm when no device opens.
#include <time.h>

#include <SDL.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/backends.h"

namespace platform {

namespace {

constexpr int RATE = 48000;
constexpr std::int16_t AMPLITUDE = 6000;   // a PC speaker is loud; this is not
constexpr Uint16 DEVICESAMPLES = 512;      // about 11 ms per device buffer
// Queued silence ahead of a sound that starts from an empty queue, so that the device
// never takes half a note and pads the rest of its buffer: a chirp plays in one piece.
constexpr Uint32 LEADSAMPLES = 3 * DEVICESAMPLES;

long long monotonicus() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void sleepus(long long us) {
    if (us <= 0) return;
    struct timespec ts = {static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

class SdlSpeaker : public Speaker {
public:
    // Finding an audio device can take a good part of a second (and fail): it happens
    // beside the start-up, and the first tone waits for it.
    explicit SdlSpeaker(long countus) : countus(countus > 0 ? countus : TONECOUNTUS) {
        opener = std::thread([this] { open(); });
    }
    ~SdlSpeaker() override { close(); }

    void setpitch(unsigned hz) override { pitch = hz; }
    void speakeron() override { on = true; }
    void speakeroff() override { on = false; }
    void toneloop(unsigned count) override;

    void close() {
        if (opener.joinable()) opener.join();
        release();
    }

private:
    void release() {
        if (device) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        if (inited) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_Quit();
            inited = false;
        }
    }

    long countus;
    SDL_AudioDeviceID device = 0;
    bool inited = false;
    unsigned pitch = 0;
    bool on = false;
    long long carry = 0;       // the fraction of a sample still owed, in 1/1000000 samples
    unsigned long phase = 0;   // position in the wave, 0 .. RATE-1 (in units of 1/(RATE*hz) s)
    long long deadline = 0;    // when the last tone ends in real time (monotonic us)
    std::vector<std::int16_t> samples;
    std::thread opener;

    void open();
};

void SdlSpeaker::open() {
    // The game owns the signals and has no window: SDL must take neither.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Dorvale");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    inited = true;
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DEVICESAMPLES;
    want.callback = nullptr;  // queued
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        release();
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}

void SdlSpeaker::toneloop(unsigned count) {
    if (opener.joinable()) opener.join();
    long long us = static_cast<long long>(count) * countus;
    if (device) {
        // Samples owed: carry the fraction so that many short tones add up exactly.
        long long exact = us * RATE + carry;
        long long n = exact / 1000000;
        carry = exact % 1000000;
        Uint32 queued = SDL_GetQueuedAudioSize(device) / sizeof(std::int16_t);
        samples.clear();
        if (queued < LEADSAMPLES / 3) samples.assign(LEADSAMPLES - queued, 0);
        samples.reserve(samples.size() + static_cast<std::size_t>(n));
        bool sounding = on && pitch > 0 && pitch < RATE / 2;
        for (long long i = 0; i < n; ++i) {
            if (sounding) {
                // phase/RATE is the fraction of a period gone; the first half is high.
                samples.push_back(phase < RATE / 2 ? AMPLITUDE : -AMPLITUDE);
                phase += pitch;
                if (phase >= static_cast<unsigned long>(RATE)) phase -= RATE;
            } else {
                samples.push_back(0);
            }
        }
        if (!samples.empty())
            SDL_QueueAudio(device, samples.data(),
                           static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    }
    // The DOS loop took this long.  With a device the rhythm follows the device's own
    // clock (wait until what was just queued has been played, the lead aside): pacing by the
    // system clock instead lets the two drift apart, and an emptied queue mid-chirp is a gap.
    long long now = monotonicus();
    if (device) {
        long long limit = now + 2 * us + 100000;  // a device that stops taking samples
        for (;;) {
            Uint32 queued = SDL_GetQueuedAudioSize(device) / sizeof(std::int16_t);
            if (queued <= LEADSAMPLES) break;
            long long t = monotonicus();
            if (t >= limit) break;
            long long wait = static_cast<long long>(queued - LEADSAMPLES) * 1000000 / RATE;
            if (wait > limit - t) wait = limit - t;
            if (wait < 500) wait = 500;
            sleepus(wait);
        }
        deadline = monotonicus();
        return;
    }
    if (deadline < now) deadline = now;
    deadline += us;
    sleepus(deadline - now);
}

}  // namespace

Speaker* openspeaker(long countus) {
    return new SdlSpeaker(countus);
}

}  // namespace platform
