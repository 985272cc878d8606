// The speaker: a square wave queued sample-exactly to an SDL audio device (no window, no
// events), or silence with the same rhythm when no device opens.
//
// SDL is loaded with dlopen in a background thread, not linked: the distribution's library
// pulls in some fifty others (display servers, sound servers, codecs) that the dynamic loader
// would otherwise map before main(), which more than triples the start-up time.  SDL's headers
// give the types and constants only; every function comes through the table below.
#include <dlfcn.h>
#include <time.h>

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/speaker.h"

namespace platform {

namespace {

constexpr int RATE = 48000;
constexpr std::int16_t AMPLITUDE = 6000;   // a PC speaker is loud; this is not
constexpr Uint16 DEVICESAMPLES = 512;      // about 11 ms per device buffer
// Queued silence ahead of a sound that starts from an empty queue, so that the device
// never takes half a note and pads the rest of its buffer: a chirp plays in one piece.
constexpr Uint32 LEADSAMPLES = 3 * DEVICESAMPLES;
// How long a tone waits for the device to be found (the first) or opened again (after a
// silence) before it is played as silence instead.
constexpr long long FIRSTOPENUS = 2000000;
constexpr long long REOPENUS = 1000000;
// Loading maps dozens of libraries, and the dynamic loader's and the address space's locks
// then slow the start-up's own thread down: the loading waits for the screen to be up,
// unless a tone asks for the device sooner.
constexpr long long LOADAFTERUS = 300000;


void sleepus(long long us) {
    if (us <= 0) return;
    struct timespec ts = {static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// The few SDL functions the speaker calls.
struct SdlApi {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_QueueAudio) QueueAudio = nullptr;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;

    // False, with nothing left loaded, when no library of the list loads or one lacks a
    // function: the same as a machine without sound.
    bool load(const std::vector<std::string>& libraries) {
        void* lib = nullptr;
        for (const std::string& name : libraries)
            if ((lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        if (!lib) return false;
        bool ok = resolve(lib, "SDL_SetHint", SetHint) &&
                  resolve(lib, "SDL_InitSubSystem", InitSubSystem) &&
                  resolve(lib, "SDL_QuitSubSystem", QuitSubSystem) &&
                  resolve(lib, "SDL_Quit", Quit) &&
                  resolve(lib, "SDL_OpenAudioDevice", OpenAudioDevice) &&
                  resolve(lib, "SDL_CloseAudioDevice", CloseAudioDevice) &&
                  resolve(lib, "SDL_PauseAudioDevice", PauseAudioDevice) &&
                  resolve(lib, "SDL_QueueAudio", QueueAudio) &&
                  resolve(lib, "SDL_GetQueuedAudioSize", GetQueuedAudioSize);
        if (!ok) {
            dlclose(lib);
            *this = SdlApi{};
        }
        // A loaded SDL stays loaded to the end: its sound-server clients may leave threads
        // and exit handlers behind that must not outlive their code.
        return ok;
    }

private:
    template <class F>
    static bool resolve(void* lib, const char* name, F& f) {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
};

class SdlSpeaker : public Speaker {
public:
    // Loading SDL and finding an audio device can take a good part of a second (and fail):
    // it happens beside the start-up, and the first tone waits for it.
    explicit SdlSpeaker(const SpeakerOptions& options)
        : countus(options.countus > 0 ? options.countus : TONECOUNTUS),
          idleus(options.idleclosems > 0 ? options.idleclosems * 1000LL : 0) {
        worker = std::thread([this, libraries = options.libraries] { run(libraries); });
    }
    ~SdlSpeaker() override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    void setpitch(unsigned hz) override { pitch = hz; }
    void speakeron() override { on = true; }
    void speakeroff() override { on = false; }
    void toneloop(unsigned count) override;

private:
    // LOADING until the first open is done; CLOSED after a silence, OPENING while a tone
    // waits for the worker to open it again; NONE for good when there is no sound.
    enum class State { LOADING, OPEN, CLOSED, OPENING, NONE };

    const long countus;
    const long long idleus;

    // The game's side only.
    unsigned pitch = 0;
    bool on = false;
    long long carry = 0;       // the fraction of a sample still owed, in 1/1000000 samples
    unsigned long phase = 0;   // position in the wave, 0 .. RATE-1 (in units of 1/(RATE*hz) s)
    long long deadline = 0;    // when the last silent tone ends in real time (monotonic us)
    long long firstcall = -1;  // when the first tone began waiting for the device
    std::vector<std::int16_t> samples;

    // Shared with the worker under `mutex`.  While `busy` the game's thread uses the device
    // without the lock (it sleeps in there), and the worker leaves the device alone.
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::LOADING;
    bool busy = false;
    bool stopping = false;
    bool wanted = false;       // a tone waits for the first device
    bool paused = true;
    long long drainedat = 0;   // when the device will have played all that was queued
    SdlApi sdl;
    SDL_AudioDeviceID device = 0;
    std::thread worker;

    void run(const std::vector<std::string>& libraries);
    SDL_AudioDeviceID opendevice();
    SDL_AudioDeviceID acquire();
    void release(long long until);
};

SDL_AudioDeviceID SdlSpeaker::opendevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DEVICESAMPLES;
    want.callback = nullptr;  // queued
    // Opened paused: the first samples are queued before the device starts taking them.
    return sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void SdlSpeaker::run(const std::vector<std::string>& libraries) {
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::microseconds(LOADAFTERUS),
                         [this] { return wanted || stopping; });
        if (stopping) {
            state = State::NONE;
            changed.notify_all();
            return;
        }
    }
    bool inited = false;
    SDL_AudioDeviceID opened = 0;
    if (sdl.load(libraries)) {
        // The game owns the signals and has no window: SDL must take neither.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl.SetHint(SDL_HINT_APP_NAME, "Dorvale");
        inited = sdl.InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (inited) opened = opendevice();
    }
    std::unique_lock<std::mutex> lock(mutex);
    device = opened;
    state = opened ? State::OPEN : State::NONE;
    paused = true;
    drainedat = monotonicus();
    changed.notify_all();

    while (!stopping && state != State::NONE) {
        if (state == State::OPENING) {
            lock.unlock();
            opened = opendevice();
            lock.lock();
            device = opened;
            state = opened ? State::OPEN : State::NONE;
            paused = true;
            drainedat = monotonicus();
            changed.notify_all();
            continue;
        }
        if (state != State::OPEN || busy) {
            changed.wait(lock);
            continue;
        }
        // Open and idle: pause once the last sound is out, and let the device go after a
        // silence, since even a paused device's thread wakes every buffer to feed silence.
        long long now = monotonicus();
        if (now < drainedat) {
            changed.wait_for(lock, std::chrono::microseconds(drainedat - now));
            continue;
        }
        Uint32 left = sdl.GetQueuedAudioSize(device) / sizeof(std::int16_t);
        if (left > 0) {
            drainedat = now + static_cast<long long>(left) * 1000000 / RATE;
            continue;
        }
        if (!paused) {
            sdl.PauseAudioDevice(device, 1);
            paused = true;
        }
        if (now < drainedat + idleus) {
            changed.wait_for(lock, std::chrono::microseconds(drainedat + idleus - now));
            continue;
        }
        sdl.CloseAudioDevice(device);
        device = 0;
        state = State::CLOSED;
    }

    if (device) sdl.CloseAudioDevice(device);
    device = 0;
    state = State::NONE;
    changed.notify_all();
    lock.unlock();
    if (inited) {
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        sdl.Quit();
    }
}

// The device to queue to, reserved for this tone, or 0 when the tone is silence.
SDL_AudioDeviceID SdlSpeaker::acquire() {
    std::unique_lock<std::mutex> lock(mutex);
    if (state == State::LOADING) {
        if (firstcall < 0) {
            firstcall = monotonicus();
            wanted = true;
            changed.notify_all();
        }
        long long left = firstcall + FIRSTOPENUS - monotonicus();
        if (left > 0)
            changed.wait_for(lock, std::chrono::microseconds(left),
                             [this] { return state != State::LOADING; });
    }
    if (state == State::CLOSED) {
        state = State::OPENING;
        changed.notify_all();
    }
    if (state == State::OPENING)
        changed.wait_for(lock, std::chrono::microseconds(REOPENUS),
                         [this] { return state != State::OPENING; });
    if (state != State::OPEN) return 0;
    busy = true;
    return device;
}

void SdlSpeaker::release(long long until) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        busy = false;
        drainedat = until;
    }
    changed.notify_all();
}

void SdlSpeaker::toneloop(unsigned count) {
    long long us = static_cast<long long>(count) * countus;
    SDL_AudioDeviceID dev = acquire();
    if (dev) {
        // Samples owed: carry the fraction so that many short tones add up exactly.
        long long exact = us * RATE + carry;
        long long n = exact / 1000000;
        carry = exact % 1000000;
        Uint32 queued = sdl.GetQueuedAudioSize(dev) / sizeof(std::int16_t);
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
            sdl.QueueAudio(dev, samples.data(),
                           static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
        // Only the worker pauses, and only while the device is not ours.
        if (paused) {
            sdl.PauseAudioDevice(dev, 0);
            paused = false;
        }
        // The DOS loop took this long.  The rhythm follows the device's own clock (wait
        // until what was just queued has been played, the lead aside): pacing by the system
        // clock instead lets the two drift apart, and an emptied queue mid-chirp is a gap.
        long long now = monotonicus();
        long long limit = now + 2 * us + 100000;  // a device that stops taking samples
        for (;;) {
            queued = sdl.GetQueuedAudioSize(dev) / sizeof(std::int16_t);
            if (queued <= LEADSAMPLES) break;
            long long t = monotonicus();
            if (t >= limit) break;
            long long wait = static_cast<long long>(queued - LEADSAMPLES) * 1000000 / RATE;
            if (wait > limit - t) wait = limit - t;
            if (wait < 500) wait = 500;
            sleepus(wait);
        }
        now = monotonicus();
        deadline = now;
        // What is left, and the buffer the device holds, are still to be heard.
        release(now + static_cast<long long>(queued + 2 * DEVICESAMPLES) * 1000000 / RATE);
        return;
    }
    long long now = monotonicus();
    if (deadline < now) deadline = now;
    deadline += us;
    sleepus(deadline - now);
}

}  // namespace

Speaker* openspeaker(const SpeakerOptions& options) {
    return new SdlSpeaker(options);
}

Speaker* openspeaker(long countus) {
    SpeakerOptions options;
    options.countus = countus;
    return new SdlSpeaker(options);
}

}  // namespace platform
