// The speaker's pacing and its device's life, on a fake device and a clock in which no real
// time passes: what the device played, and when the game's thread got its turn back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fakeaudio.h"
#include "tonecalls.h"
#include "platform/speaker.h"
#include "platform/squarewave.h"
#include "slat/slat.h"

namespace {

using platform::ToneCall;
using tonecalls::sounding;
constexpr long long BUFFERUS = platform::DEVICESAMPLES * 1000000LL / platform::SAMPLERATE;

// The sound in a run of samples: from its first sounding sample to its last.
std::vector<std::int16_t> sound(const std::vector<std::int16_t>& s) {
    auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
    auto last = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; });
    if (first == s.end()) return {};
    return {first, last.base()};
}

std::vector<ToneCall> operator+(std::vector<ToneCall> a, const std::vector<ToneCall>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

long long totalus(std::span<const ToneCall> calls, long countus) {
    long long us = 0;
    for (const ToneCall& c : calls) us += static_cast<long long>(c.count) * countus;
    return us;
}

// A speaker on a fake device and a fake clock, and the wave its calls should have made.
struct Rig {
    fakeaudio::FakeClock clock;
    fakeaudio::FakeOutput output{clock};
    platform::SpeakerOptions options;
    std::unique_ptr<platform::Speaker> speaker;
    std::optional<platform::SquareWave> wave;

    explicit Rig(long countus = platform::TONECOUNTUS) { options.countus = countus; }
    ~Rig() {
        speaker.reset();
        std::string misuses = output.misuses();
        if (!misuses.empty()) ADD_FAILURE() << "the speaker misused its device:\n" << misuses;
        if (!clock.trouble.empty()) ADD_FAILURE() << clock.trouble;
    }
    void open() {
        speaker = platform::pacedspeaker(output, clock, options);
        wave.emplace(platform::SAMPLERATE, platform::SQUAREAMPLITUDE, options.countus);
    }

    struct Played {
        long long us;                       // how long the calls took on the clock
        std::vector<std::int16_t> samples;  // what they should sound like
    };
    // Plays the calls as the console library does: pitch and speaker on for a tone, off
    // after it; a 0 Hz call is a wait with the speaker off.
    Played play(std::span<const ToneCall> calls) {
        Played p{clock.nowus(), {}};
        for (const ToneCall& c : calls) {
            if (c.hz) {
                speaker->setpitch(c.hz);
                speaker->speakeron();
            }
            toneloop(c.count);
            speaker->speakeroff();
            wave->render(wave->nextcount(c.hz, c.count), p.samples);
        }
        p.us = clock.nowus() - p.us;
        return p;
    }
    void toneloop(unsigned count) {
        output.tone(true);
        speaker->toneloop(count);
        output.tone(false);
    }
    Played tone(unsigned hz, unsigned count) {
        ToneCall c{hz, count};
        return play({&c, 1});
    }
    void idle(long long us) { clock.sleepus(us); }
    std::vector<std::int16_t> heard(std::size_t opening = 0) const {
        return opening < output.played.size() ? sound(output.played[opening])
                                              : std::vector<std::int16_t>{};
    }
};

// How long a tone kept the game waiting, `waitus` for the device aside: when it sounded,
// until the device had played all of it but the lead it keeps queued; when it was silence,
// exactly its own length.
void expectpaced(const Rig::Played& p, long long waitus, long long lengthus, bool sounded) {
    if (sounded) {
        EXPECT_GE(p.us, waitus + lengthus - BUFFERUS);
        EXPECT_LE(p.us, waitus + lengthus + 2 * BUFFERUS);
    } else {
        EXPECT_EQ(p.us, waitus + lengthus);
    }
}

// The sounding samples of two tones, of each only if it was heard.
std::vector<std::int16_t> heardof(const Rig::Played& a, bool aheard, const Rig::Played& b,
                                  bool bheard) {
    std::vector<std::int16_t> out;
    if (aheard) out = sounding(a.samples);
    if (bheard) {
        std::vector<std::int16_t> more = sounding(b.samples);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace

// The first tone waits for the device to be found, for two seconds at most; past that it
// is silence of its own length, and a device that comes later plays the tones after it.
TEST(PacedSpeaker, FirstToneWaitsForTheDeviceUpToItsLimit) {
    struct Case {
        const char* name;
        long long startus;
        bool startok, openok;
        long long readyus;  // when the first tone can go on: the device found, or given up
        bool firstsounds, latersounds;
    } cases[] = {
        {"found at once", 100000, true, true, 120000, true, true},
        {"found just in time", 1900000, true, true, 1920000, true, true},
        {"found too late", 2500000, true, true, 2000000, false, true},
        {"no audio library", 100000, false, true, 100000, false, false},
        {"no audio device", 100000, true, false, 120000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(1000);
        rig.output.startus = c.startus;
        rig.output.startok = c.startok;
        rig.output.openok = c.openok;
        rig.open();
        Rig::Played first = rig.tone(440, 60);
        expectpaced(first, c.readyus, 60000, c.firstsounds);
        rig.idle(1000000);
        Rig::Played later = rig.tone(880, 60);
        expectpaced(later, 0, 60000, c.latersounds);
        rig.idle(200000);
        EXPECT_TRUE(sounding(rig.heard()) == heardof(first, c.firstsounds, later, c.latersounds));
    }
}

// Nothing is loaded before the first tone that sounds: not at the start, however long the
// game goes without sound, nor for a silence (the speaker off, 0 Hz).  The tone that sounds
// asks, once, whether sound can be heard, and then loads the library at once and waits for
// it.  Where no sound can be heard nothing is ever loaded, and every tone is exactly its own
// length.
TEST(PacedSpeaker, LoadedByTheFirstToneThatSounds) {
    struct Case {
        const char* name;
        bool audible;
        bool silencesfirst;  // silences before the tone
        long long toneatus;
        long long loadatus;  // -1: never
    } cases[] = {
        {"a tone at once", true, false, 0, 0},
        {"a tone long after the start", true, false, 5000000, 5000000},
        {"silences, then a tone", true, true, 2000000, 2000000},
        {"nothing can be heard", false, true, 2000000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(1000);
        int asked = 0;
        rig.options.audible = [&] { return ++asked, c.audible; };
        rig.open();
        if (c.silencesfirst) {
            auto silence = [&](unsigned hz, bool on) {
                rig.speaker->setpitch(hz);
                if (on) rig.speaker->speakeron();
                rig.toneloop(300);
                rig.speaker->speakeroff();
                std::vector<std::int16_t> none;
                rig.wave->render(rig.wave->nextcount(0, 300), none);
            };
            silence(0, false);
            silence(440, false);
            silence(0, true);
            EXPECT_EQ(rig.clock.nowus(), 900000) << "a silence not of its own length";
        }
        rig.idle(c.toneatus - rig.clock.nowus());
        EXPECT_EQ(rig.output.count("start"), 0) << "loaded before the first tone";
        EXPECT_EQ(asked, 0) << "asked whether sound can be heard before a tone sounded";
        Rig::Played p = rig.tone(440, 60);
        rig.idle(1000000);
        rig.tone(880, 10);
        EXPECT_EQ(asked, 1);
        if (c.loadatus < 0) {
            EXPECT_EQ(rig.output.count("start") + rig.output.count("start failed"), 0);
            expectpaced(p, 0, 60000, false);
            expectpaced(rig.play(tonecalls::of(slat::chirphigh)), 0,
                        totalus(tonecalls::of(slat::chirphigh), 1000), false);
            continue;
        }
        EXPECT_EQ(rig.output.count("start"), 1);
        EXPECT_EQ(rig.output.when("start") - rig.output.startus, c.loadatus);
        expectpaced(p, rig.output.startus + rig.output.openus, 60000, true);
        EXPECT_TRUE(rig.heard() == p.samples);
    }
}

// A speaker that owes its silences returns from each at once; settle() waits until they
// have all had their time, and so does a sound that follows them.
TEST(PacedSpeaker, OwedSilenceIsWaitedOutBySettleOrTheNextSound) {
    const std::vector<ToneCall> calls = tonecalls::of(slat::chirphigh) +
                                        tonecalls::of(slat::jinglerise) +
                                        std::vector<ToneCall>{{0, 300}};
    const long long want = totalus(calls, platform::TONECOUNTUS);
    struct Case {
        const char* name;
        bool audible, openok;
    } cases[] = {
        {"nothing can be heard", false, true},
        {"no device", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.options.owesilence = true;
        rig.options.audible = [&c] { return c.audible; };
        rig.output.openok = c.openok;
        rig.open();
        rig.tone(440, 100);  // finds there is no device, where it looks
        rig.idle(1000000);
        auto& owed = dynamic_cast<platform::OwedSilence&>(*rig.speaker);
        long long start = rig.clock.nowus();
        Rig::Played p = rig.play(calls);
        EXPECT_EQ(p.us, 0) << "a silence was slept through";
        owed.settle();
        EXPECT_EQ(rig.clock.nowus(), start + want);
        owed.settle();
        EXPECT_EQ(rig.clock.nowus(), start + want) << "settled twice";
        rig.idle(50000);
        owed.settle();
        EXPECT_EQ(rig.clock.nowus(), start + want + 50000) << "what was owed is paid for good";
    }

    // Silence before the first sound is owed too (a device, once open, plays silences as
    // its samples): the sound that follows loads the library only once it is over.
    Rig rig;
    rig.options.owesilence = true;
    rig.open();
    rig.speaker->setpitch(440);
    rig.toneloop(10000);  // the speaker off: 0.4 s
    EXPECT_EQ(rig.clock.nowus(), 0);
    Rig::Played p = rig.tone(880, 1000);
    EXPECT_EQ(rig.output.when("start") - rig.output.startus, 400000);
    expectpaced(p, 400000 + rig.output.startus + rig.output.openus, 40000, true);
    rig.idle(100000);
    EXPECT_TRUE(rig.heard() == p.samples);
}

// The life of the device: played, paused once drained, let go a second after that, and
// opened again by the next chirp, which it plays whole from its first sample.
TEST(PacedSpeaker, DrainedPausedClosedAndReopenedByTheNextChirp) {
    Rig rig;
    rig.open();
    const std::vector<ToneCall> chirp = tonecalls::of(slat::chirphigh);
    Rig::Played first = rig.play(chirp);
    long long end = rig.clock.nowus();
    EXPECT_TRUE(rig.output.isopen);
    EXPECT_FALSE(rig.output.ispaused) << "paused with the chirp's tail still queued";

    rig.idle(100000);
    EXPECT_TRUE(rig.output.ispaused);
    long long paused = rig.output.when("pause");
    EXPECT_GT(paused, end);
    EXPECT_LE(paused, end + 6 * BUFFERUS);
    EXPECT_TRUE(rig.heard(0) == first.samples);

    rig.idle(paused + 999000 - rig.clock.nowus());
    EXPECT_TRUE(rig.output.isopen) << "let go before a second of silence";
    rig.idle(2000);
    EXPECT_FALSE(rig.output.isopen);
    EXPECT_EQ(rig.output.when("close"), paused + 1000000);

    rig.idle(500000);
    long long again = rig.clock.nowus();
    Rig::Played second = rig.play(tonecalls::of(slat::chirplow));
    EXPECT_EQ(rig.output.count("open"), 2);
    EXPECT_EQ(rig.output.when("open", 2), again + rig.output.openus);
    rig.idle(100000);
    ASSERT_EQ(rig.output.played.size(), 2u);
    EXPECT_TRUE(rig.heard(1) == second.samples)
        << "the chirp after the reopening, whole and in one piece";
    EXPECT_EQ(rig.output.count("close"), 1);
}

// The game's thread is paced by the device's own clock, a tone at a time, and keeps the
// device fed: the sound has no gap, and a long run of chirps and jingles takes as long as
// the device takes to play it, whether its clock runs with the machine's or not.  Without
// a device it takes exactly as long as its notes.
TEST(PacedSpeaker, RhythmFollowsTheDevicesClockAndAddsUpTheSameWithoutOne) {
    const std::vector<ToneCall> calls =
        tonecalls::of(slat::chirplow) + tonecalls::of(slat::jingledrone) +
        std::vector<ToneCall>{{0, 3000}} + tonecalls::of(slat::chirphigh) +
        tonecalls::of(slat::jinglerise) + tonecalls::of(slat::chirphigh);
    const long long want = totalus(calls, platform::TONECOUNTUS);
    ASSERT_GT(want, 700000);
    struct Case {
        const char* name;
        bool device;
        double speed;
    } cases[] = {
        {"no device", false, 1},
        {"a device in step with the machine", true, 1},
        {"a slow device", true, 0.95},
        {"a fast device", true, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.output.openok = c.device;
        rig.output.speed = c.speed;
        rig.open();
        Rig::Played found = rig.tone(440, 100);
        Rig::Played p = rig.play(calls);
        if (!c.device) {
            EXPECT_EQ(p.us, want);
            continue;
        }
        EXPECT_NEAR(static_cast<double>(p.us), want / c.speed, 2 * BUFFERUS);
        // The last note's tail is still to be heard when the game goes on.
        rig.idle(100000);
        found.samples.insert(found.samples.end(), p.samples.begin(), p.samples.end());
        EXPECT_TRUE(rig.heard() == found.samples) << "the sound has a gap or a cut";
    }
}

// The speaker off, 0 Hz, and a pitch too high to sound are silences as long as the tones
// they stand for, in the middle of the sound.
TEST(PacedSpeaker, OffIsSilenceOfTheSameLength) {
    Rig rig;
    rig.open();
    rig.tone(440, 1);  // the device found
    rig.idle(100000);
    rig.output.played.back().clear();
    std::vector<std::int16_t> want;
    auto add = [&](unsigned hz, unsigned count, bool on) {
        rig.speaker->setpitch(hz);
        if (on) rig.speaker->speakeron();
        rig.toneloop(count);
        rig.speaker->speakeroff();
        rig.wave->render(rig.wave->nextcount(on ? hz : 0, count), want);
    };
    add(440, 300, true);
    add(440, 300, false);
    add(0, 300, true);
    add(30000, 300, true);
    add(880, 300, true);
    rig.idle(100000);
    ASSERT_EQ(std::count(want.begin(), want.end(), 0), 3 * 576);
    EXPECT_TRUE(rig.heard() == want);
}

// A device that stops taking samples holds no tone up for long: each gives up at twice its
// length and a tenth of a second, and the game goes on.
TEST(PacedSpeaker, DeviceThatStopsTakingSamplesDoesNotHangTheGame) {
    Rig rig;
    rig.open();
    rig.tone(440, 100);
    rig.output.stall(true);
    for (int i = 0; i < 5; ++i) {
        Rig::Played p = rig.tone(440, 1000);  // 40 ms
        EXPECT_GE(p.us, 40000);
        EXPECT_LE(p.us, 2 * 40000 + 100000);
    }
    rig.idle(3000000);
    EXPECT_TRUE(rig.output.isopen) << "closed with sound still queued";
}

// After a silence the device is opened again for the next tone, which waits a second at
// most; a device that is gone for good leaves a silent speaker with the same rhythm.
TEST(PacedSpeaker, ReopeningTheDevice) {
    struct Case {
        const char* name;
        long long openus;
        bool openok;
        long long waitus;   // how long the tone waits before its own length
        bool sounds, latersounds;
        int opens;          // attempts, the first included
    } cases[] = {
        {"opens again", 20000, true, 20000, true, true, 2},
        {"opens too slowly", 1500000, true, 1000000, false, true, 2},
        {"gone", 20000, false, 20000, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.open();
        rig.tone(440, 100);
        rig.idle(1500000);
        ASSERT_FALSE(rig.output.isopen);
        rig.output.played.clear();
        rig.output.openus = c.openus;
        rig.output.openok = c.openok;
        Rig::Played p = rig.tone(587, 1500);  // 60 ms
        expectpaced(p, c.waitus, 60000, c.sounds);
        rig.idle(800000);
        Rig::Played later = rig.tone(784, 1500);
        expectpaced(later, 0, 60000, c.latersounds);
        rig.idle(100000);
        EXPECT_TRUE(sounding(rig.heard(0)) == heardof(p, c.sounds, later, c.latersounds));
        EXPECT_EQ(rig.output.count("open") + rig.output.count("open failed"), c.opens);
    }
}

// The speaker's end lets the device and the library go, whatever state they are in.
TEST(PacedSpeaker, EndLetsTheDeviceGo) {
    struct Case {
        const char* name;
        long long beforeus;  // idle time between a tone and the end; -1: no tone, end at once
        bool startok;
        int closes, stops;
    } cases[] = {
        {"before loading", -1, true, 0, 0},
        {"playing", 0, true, 1, 1},
        {"closed after a silence", 2000000, true, 1, 1},
        {"no library", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.output.startok = c.startok;
        rig.open();
        if (c.beforeus >= 0) {
            rig.tone(440, 1000);
            rig.idle(c.beforeus);
        }
        rig.speaker.reset();
        EXPECT_EQ(rig.output.count("close"), c.closes);
        EXPECT_EQ(rig.output.count("stop"), c.stops);
        EXPECT_FALSE(rig.output.isopen);
        int loads = rig.output.count("start") + rig.output.count("start failed");
        EXPECT_EQ(loads, c.beforeus >= 0 ? 1 : 0);
    }
}
