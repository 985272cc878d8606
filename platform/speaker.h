// The speaker that feeds a sound card: the square wave of platform/squarewave.h, queued
// sample-exactly to an audio device whose life (loaded and found by the first tone that
// sounds, paused when drained, let go after a silence, opened again by the next tone) runs on
// a thread of its own, and a game's thread paced by the device's own clock.  The device and the clock are
// seams, so tests can put a fake device on a clock of their own under it.  The program uses
// openspeaker() of platform/backends.h, which wires in SDL and the machine's clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/silence.h"
#include "platform/speakerclock.h"

namespace platform {

// Samples the device takes at a time (about 11 ms at SAMPLERATE).
constexpr unsigned DEVICESAMPLES = 512;

struct SpeakerOptions {
    long countus = TONECOUNTUS;
    // Tried in order with dlopen; the first that loads is the audio library.
    std::vector<std::string> libraries = {"libSDL2-2.0.so.0", "libSDL2.so"};
    // Silence after the last sound before the audio device is closed (its thread keeps
    // feeding silence while it is open); the next tone opens it again.
    long idleclosems = 1000;
    // Asked once, by the first tone that sounds, whether sound can be heard here
    // (platform/audible.h); where it cannot, the library is never loaded, no thread is
    // started, and every tone is its own length of silence.  Unset: it can.
    std::function<bool()> audible;
    // Silence (a tone with no device to play it) is owed rather than slept through, tone by
    // tone, and waited out by settle(): the speaker is then an OwedSilence
    // (platform/silence.h) and a console in front of the game's settles it.
    bool owesilence = false;
};

// An audio output: mono 16-bit samples at SAMPLERATE, taken by the device DEVICESAMPLES at
// a time from a queue.  start() and open() can be slow and are called off the game's thread;
// the speaker never calls two of these at once.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Loads the audio library and starts its audio part; false when there is none.
    virtual bool start() = 0;
    // Ends what a successful start() began.
    virtual void stop() = 0;
    // Opens the device, paused, with an empty queue; false when there is none.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void pause(bool paused) = 0;
    virtual void queue(const std::int16_t* samples, std::size_t count) = 0;
    // Samples queued that the device has not taken yet.
    virtual std::size_t queued() = 0;
};

// The speaker on an output and a clock of the caller's, which must outlive it.  It is an
// OwedSilence too, whose settle() waits for nothing unless `owesilence` is set.
std::unique_ptr<Speaker> pacedspeaker(AudioOutput& output, SpeakerClock& clock,
                                      const SpeakerOptions& options = {});

// SDL's audio (loaded with dlopen, never linked) as an output.
std::unique_ptr<AudioOutput> sdloutput(const std::vector<std::string>& libraries);

// The speaker on SDL and the machine's clock, an OwedSilence; `options.audible` is
// audibility()'s answer.
Speaker* openspeaker(const SpeakerOptions& options);

}  // namespace platform
