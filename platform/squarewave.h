// The speaker's sound as numbers: a square wave at a fixed sample rate, one note for each wait
// of the tone loop.  Nothing here knows a device, a thread or the machine's clock, so every
// backend (a sound card fed with samples, a browser's oscillators) plays the same notes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace platform {

constexpr int SAMPLERATE = 48000;
constexpr std::int16_t SQUAREAMPLITUDE = 6000;  // a PC speaker is loud; this is not

// One wait of the tone loop as it sounds.
//
// The sample figures are where the wave really changes, the microsecond figures the game's
// own time (the sum of the waits).  A note's first sample is its microsecond start rounded
// down to a sample, so the two are never a whole sample apart, however many notes there are.
// A browser scheduling oscillators should use the sample figures, as seconds
// (firstsample / rate, samples / rate): they are what the native speaker plays and paces
// itself by, so its notes then begin and end exactly where the native samples change.
struct Note {
    unsigned hz;             // as it sounds: 0 for silence (speaker off, or a pitch it cannot sound)
    unsigned phase;          // where in its period the first sample falls, in 1/rate of a period
    long long firstsample;   // counted from the synthesiser's start
    long long samples;       // may be 0: a wait shorter than what is owed of a sample
    long long startus;       // the game's time from the synthesiser's start
    long long lengthus;
    bool operator==(const Note&) const = default;
};

// A call of the tone loop: the pitch the speaker sounds (0 when it is off) and the count.
struct ToneCall {
    unsigned hz;
    unsigned count;
    bool operator==(const ToneCall&) const = default;
};

class SquareWave {
public:
    explicit SquareWave(int rate = SAMPLERATE, std::int16_t amplitude = SQUAREAMPLITUDE,
                        long countus = TONECOUNTUS);

    // The next note, `us` microseconds (or `count` passes of the tone loop) at `hz`; the wave
    // and the fraction of a sample owed run on from the note before.
    Note next(unsigned hz, long long us);
    Note nextcount(unsigned hz, unsigned count) {
        return next(hz, static_cast<long long>(count) * countus);
    }
    // A note's samples, appended to `out`: high for the first half of each period.
    void render(const Note& note, std::vector<std::int16_t>& out) const;
    // next() and render() in one.
    Note play(unsigned hz, long long us, std::vector<std::int16_t>& out);

    // Whether a pitch can sound at this rate: a square wave above half the rate has no
    // samples to show it by.
    bool sounds(unsigned hz) const { return hz > 0 && hz < static_cast<unsigned>(rate) / 2; }

    int samplerate() const { return rate; }
    long toneus() const { return countus; }
    long long samplesmade() const { return sampleat; }
    long long elapsedus() const { return timeus; }

private:
    int rate;
    std::int16_t amplitude;
    long countus;
    unsigned phase = 0;       // 0 .. rate-1, in units of 1/rate of a period; held through silence
    long long carry = 0;      // the fraction of a sample owed, in 1/1000000 samples
    long long sampleat = 0;
    long long timeus = 0;
};

// The notes of a sequence of tone-loop calls from a silent start, as the native speaker
// plays them.
std::vector<Note> schedule(std::span<const ToneCall> calls, long countus = TONECOUNTUS,
                           int rate = SAMPLERATE);

}  // namespace platform
