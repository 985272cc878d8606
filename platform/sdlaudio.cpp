// SDL's audio as the speaker's output (no window, no events), on the machine's clock.
//
// SDL is loaded with dlopen on the speaker's own thread, not linked, and only by the first
// tone that sounds where sound can be heard (platform/audible.h): the distribution's library
// pulls in some fifty others (display servers, sound servers, codecs) that the dynamic
// loader would otherwise map before main(), which more than triples the start-up time and
// weighs several megabytes.  SDL's headers give the types and constants only; every
// function comes through the table below.
#include <dlfcn.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audible.h"
#include "platform/backends.h"
#include "platform/speaker.h"
#include "platform/speakerclock.h"
#include "platform/squarewave.h"

namespace platform {

namespace {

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

class SdlOutput final : public AudioOutput {
public:
    explicit SdlOutput(std::vector<std::string> libraries) : libraries(std::move(libraries)) {}

    bool start() override {
        if (!sdl.load(libraries)) return false;
        // The game owns the signals and has no window: SDL must take neither.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdl.SetHint(SDL_HINT_APP_NAME, "Dorvale");
        return sdl.InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    void stop() override {
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        sdl.Quit();
    }
    bool open() override {
        SDL_AudioSpec want{}, have{};
        want.freq = SAMPLERATE;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = DEVICESAMPLES;
        want.callback = nullptr;  // queued
        // Opened paused: the first samples are queued before the device starts taking them.
        device = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
        return device != 0;
    }
    void close() override {
        sdl.CloseAudioDevice(device);
        device = 0;
    }
    void pause(bool paused) override { sdl.PauseAudioDevice(device, paused ? 1 : 0); }
    void queue(const std::int16_t* samples, std::size_t count) override {
        sdl.QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(std::int16_t)));
    }
    std::size_t queued() override {
        return sdl.GetQueuedAudioSize(device) / sizeof(std::int16_t);
    }

private:
    const std::vector<std::string> libraries;
    SdlApi sdl;
    SDL_AudioDeviceID device = 0;
};

// The clock and the output first, so that they outlive the speaker's thread.
struct SdlParts {
    SystemClock clock;
    std::unique_ptr<AudioOutput> output;
};

SpeakerOptions withaudibility(SpeakerOptions options) {
    options.audible = [] { return audibility().audible; };
    options.owesilence = true;
    return options;
}

class SdlSpeaker final : private SdlParts, public Speaker, public OwedSilence {
public:
    explicit SdlSpeaker(const SpeakerOptions& options)
        : SdlParts{{}, sdloutput(options.libraries)},
          paced(pacedspeaker(*output, clock, withaudibility(options))),
          owed(dynamic_cast<OwedSilence&>(*paced)) {}

    void setpitch(unsigned hz) override { paced->setpitch(hz); }
    void speakeron() override { paced->speakeron(); }
    void speakeroff() override { paced->speakeroff(); }
    void toneloop(unsigned count) override { paced->toneloop(count); }
    void settle() override { owed.settle(); }

private:
    std::unique_ptr<Speaker> paced;
    OwedSilence& owed;
};

}  // namespace

std::unique_ptr<AudioOutput> sdloutput(const std::vector<std::string>& libraries) {
    return std::make_unique<SdlOutput>(libraries);
}

Speaker* openspeaker(const SpeakerOptions& options) { return new SdlSpeaker(options); }

Speaker* openspeaker(long countus) {
    SpeakerOptions options;
    options.countus = countus;
    return new SdlSpeaker(options);
}

}  // namespace platform
