// The square-wave synthesiser: pitches, lengths, the wave's phase from note to note, and the
// notes it gives a scheduler, all from numbers alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tonecalls.h"
#include "platform/squarewave.h"
#include "slat/slat.h"

namespace {

using platform::Note;
using platform::SquareWave;
using platform::ToneCall;
constexpr int RATE = platform::SAMPLERATE;
constexpr std::int16_t A = platform::SQUAREAMPLITUDE;

// Sign changes of a wave that never rests at 0.
int halfperiods(const std::vector<std::int16_t>& s) {
    int changes = 0;
    for (std::size_t i = 1; i < s.size(); ++i) changes += (s[i] > 0) != (s[i - 1] > 0);
    return changes + 1;
}

// The speaker's sample loop as it has always been, one sample at a time: the samples the
// synthesiser must go on making.
struct OldLoop {
    explicit OldLoop(long countus) : countus(countus) {}
    long countus;
    long long carry = 0;
    unsigned long phase = 0;
    std::vector<std::int16_t> out;
    void toneloop(unsigned pitch, bool on, unsigned count) {
        long long exact = static_cast<long long>(count) * countus * RATE + carry;
        long long n = exact / 1000000;
        carry = exact % 1000000;
        bool sounding = on && pitch > 0 && pitch < RATE / 2;
        for (long long i = 0; i < n; ++i) {
            if (sounding) {
                out.push_back(phase < RATE / 2 ? A : -A);
                phase += pitch;
                if (phase >= static_cast<unsigned long>(RATE)) phase -= RATE;
            } else {
                out.push_back(0);
            }
        }
    }
};

}  // namespace

// Every pitch of the game's chirps and jingles, measured by counting the half-periods of a
// second of it: within 1 Hz, at the one amplitude.
TEST(SquareWave, EveryPitchOfTheGameWithinOneHertz) {
    std::vector<unsigned> pitches;
    for (void (*sequence)() : {slat::chirphigh, slat::chirplow, slat::jinglerise,
                               slat::jinglefall, slat::jingledrone})
        for (const ToneCall& t : tonecalls::of(sequence)) pitches.push_back(t.hz);
    ASSERT_GE(pitches.size(), 30u);
    for (unsigned hz : pitches) {
        SquareWave wave;
        std::vector<std::int16_t> s;
        Note note = wave.play(hz, 1000000, s);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(RATE));
        EXPECT_EQ(note.hz, hz);
        EXPECT_NEAR(halfperiods(s) / 2.0, hz, 1.0) << hz << " Hz";
        for (std::int16_t v : s) ASSERT_TRUE(v == A || v == -A) << hz << " Hz: " << v;
    }
}

// Whole samples are made and the fraction owed is carried, so that however short the waits
// the sound is exactly as long as their sum, and each note starts at its time rounded down.
TEST(SquareWave, LengthsAddUpOverLongSequencesOfShortNotes) {
    struct Case {
        long countus;
        unsigned count;
        int calls;
        long long samples;
    } cases[] = {
        {41, 1, 1000, 1968},         // 1.968 samples a call
        {platform::TONECOUNTUS, 1, 10000, 19200},
        {platform::TONECOUNTUS, 17, 5000, 163200},
        {7, 1, 100000, 33600},       // a third of a sample a call
        {1, 3, 200000, 28800},
        {1000, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.calls << " calls of " << c.count << " x " << c.countus << " us");
        SquareWave wave(RATE, A, c.countus);
        std::vector<std::int16_t> s;
        int misplaced = 0;
        for (int i = 0; i < c.calls; ++i) {
            Note note = wave.nextcount(1000, c.count);
            misplaced += note.firstsample != static_cast<long long>(s.size()) ||
                         note.firstsample != note.startus * RATE / 1000000 ||
                         note.lengthus != static_cast<long long>(c.count) * c.countus;
            wave.render(note, s);
        }
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(static_cast<long long>(s.size()), c.samples);
        EXPECT_EQ(wave.samplesmade(), c.samples);
        EXPECT_EQ(wave.elapsedus(), static_cast<long long>(c.calls) * c.count * c.countus);
    }
}

// The wave runs on from note to note: cut into many calls it is the same wave as in one,
// a new pitch starts where the last one left off, and a silence holds it still.
TEST(SquareWave, PhaseRunsOnFromNoteToNote) {
    {
        SquareWave whole(RATE, A, 41), cut(RATE, A, 41);
        std::vector<std::int16_t> one, many;
        whole.play(1865, 1000 * 41, one);
        for (int i = 0; i < 1000; ++i) cut.render(cut.nextcount(1865, 1), many);
        EXPECT_EQ(many, one);
        EXPECT_EQ(halfperiods(one), 153);  // 1968 samples of 1865 Hz: no restarts in the cut one
    }
    {
        // 466 Hz for 100 samples leaves the wave 100 * 466 = 46600 of 48000 into a period:
        // still low, 29 samples before it goes high.  Silence and a pitch nobody can hear
        // leave it there; 1865 Hz starts from it.
        SquareWave wave;
        std::vector<std::int16_t> s;
        wave.play(466, 100 * 1000000LL / RATE + 1, s);
        ASSERT_EQ(s.size(), 100u);
        Note silent = wave.play(0, 1000, s);
        Note high = wave.play(30000, 1000, s);
        Note next = wave.play(1865, 1000, s);
        EXPECT_EQ(silent.phase, 46600u);
        EXPECT_EQ(high.phase, 46600u);
        EXPECT_EQ(next.phase, 46600u);
        EXPECT_EQ(s[next.firstsample], -A);
        EXPECT_EQ(s[next.firstsample + 1], A);  // 46600 + 1865 is past a whole period
    }
    // What a note says is enough to make its samples: each note rendered on its own from
    // its phase is the same as its part of the whole.
    std::vector<Note> notes = platform::schedule(tonecalls::of(slat::jingledrone));
    SquareWave wave;
    std::vector<std::int16_t> whole;
    for (const Note& n : notes) wave.render(n, whole);
    for (const Note& n : notes) {
        std::vector<std::int16_t> alone;
        wave.render(n, alone);
        ASSERT_EQ(alone, std::vector<std::int16_t>(whole.begin() + n.firstsample,
                                                   whole.begin() + n.firstsample + n.samples));
    }
}

// 0 Hz is silence, and so is a pitch at or above half the sample rate, for as long as the
// tone would have sounded; the highest pitch below it still sounds.
TEST(SquareWave, SilenceForZeroAndForPitchesItCannotSound) {
    struct Case {
        unsigned hz;
        bool sounds;
    } cases[] = {{0, false}, {RATE / 2, false}, {30000, false}, {65535, false},
                 {RATE / 2 - 1, true}, {19, true}, {1, true}};
    for (const Case& c : cases) {
        SquareWave wave;
        std::vector<std::int16_t> s;
        Note note = wave.play(c.hz, 25000, s);
        ASSERT_EQ(s.size(), 1200u) << c.hz;
        EXPECT_EQ(wave.sounds(c.hz), c.sounds) << c.hz;
        EXPECT_EQ(note.hz, c.sounds ? c.hz : 0u) << c.hz;
        std::size_t zeros = 0;
        for (std::int16_t v : s) zeros += v == 0;
        EXPECT_EQ(zeros, c.sounds ? 0u : s.size()) << c.hz;
    }
    // The first half of each period is high: 1 Hz is high for half a second, then low.
    SquareWave wave;
    std::vector<std::int16_t> s;
    wave.play(1, 1000000, s);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(RATE));
    EXPECT_EQ(std::count(s.begin(), s.begin() + RATE / 2, A), RATE / 2);
    EXPECT_EQ(std::count(s.begin() + RATE / 2, s.end(), -A), RATE / 2);
}

// The samples are the speaker's of old, sample for sample, over a long and mixed run of
// tones: every pitch of the game, silences, the speaker off, pitches it cannot sound, waits
// from none to thousands of passes.
TEST(SquareWave, SameSamplesAsTheSpeakerHasAlwaysMade) {
    OldLoop old(platform::TONECOUNTUS);
    SquareWave wave;
    std::vector<std::int16_t> s;
    std::srand(20240611);
    const unsigned pitches[] = {46, 98, 185, 294, 392, 440, 466, 587, 740, 784, 880, 1568, 1865,
                                0, 23999, 24000, 12345};
    for (int i = 0; i < 3000; ++i) {
        unsigned hz = pitches[std::rand() % std::size(pitches)];
        bool on = std::rand() % 5 != 0;
        unsigned count = std::rand() % 4 == 0 ? static_cast<unsigned>(std::rand() % 4000)
                                              : static_cast<unsigned>(std::rand() % 40);
        old.toneloop(hz, on, count);
        wave.render(wave.nextcount(on ? hz : 0, count), s);
    }
    ASSERT_EQ(s.size(), old.out.size());
    EXPECT_TRUE(s == old.out);
}

// The notes of a chirp as a browser would schedule them: where each starts and how long it
// lasts, in samples and in the game's microseconds.
TEST(SquareWave, ScheduleOfAChirp) {
    std::vector<ToneCall> calls = tonecalls::of(slat::chirphigh);
    calls.push_back({0, 25});  // a wait with the speaker off
    std::vector<Note> got = platform::schedule(calls);
    // 40 us a pass is 1.92 samples; each start is its time rounded down to a sample.
    const Note want[] = {
        {466, 0, 0, 72, 0, 1520},          {1865, 33552, 72, 52, 1520, 1080},
        {466, 34532, 124, 116, 2600, 2400}, {1865, 40588, 240, 57, 5000, 1200},
        {466, 2893, 297, 54, 6200, 1120},   {1865, 28057, 351, 33, 7320, 680},
        {0, 41602, 384, 48, 8000, 1000},
    };
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "note " << i;
}
