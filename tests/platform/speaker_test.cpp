// The SDL speaker, heard through SDL's disk audio driver: the samples it writes are the
// sound, so pitches and lengths can be measured from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends.h"
#include "platform/headless.h"
#include "platform/speaker.h"
#include "slat/slat.h"

namespace {

constexpr double RATE = 48000;

struct Note {
    double hz;
    double samples;
};

class DiskSpeakerTest : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override {
        path = ::testing::TempDir() + "dorvale-speaker-" + std::to_string(getpid()) + ".raw";
        std::remove(path.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    }
    void TearDown() override {
        std::remove(path.c_str());
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // Closes the speaker after a silent tail long enough for the device to have written
    // everything queued, then reads what it wrote.
    std::vector<std::int16_t> finish(platform::Speaker* s, unsigned tail) {
        s->speakeroff();
        s->toneloop(tail);
        delete s;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> out(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return out;
    }
};

// Splits the sound into notes by the length of its half-periods (a run of one sign longer
// than `shortest` samples belongs to a low note); the pitch of each is measured over its
// whole half-periods only.
std::vector<Note> notes(const std::vector<std::int16_t>& s, double shortest) {
    struct Run {
        std::size_t start, length;
    };
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < s.size() && s[i] == 0) ++i;
    std::size_t end = s.size();
    while (end > i && s[end - 1] == 0) --end;
    while (i < end) {
        std::size_t j = i;
        bool high = s[i] > 0;
        while (j < end && (s[j] > 0) == high && s[j] != 0) ++j;
        if (j == i) ++j;  // a zero inside the sound: cannot happen, but never loop
        runs.push_back({i, j - i});
        i = j;
    }
    std::vector<Note> out;
    double threshold = shortest;
    std::size_t r = 0;
    double notestart = runs.empty() ? 0 : static_cast<double>(runs[0].start);
    while (r < runs.size()) {
        bool low = runs[r].length > threshold;
        std::size_t q = r;
        while (q < runs.size() && (runs[q].length > threshold) == low) ++q;
        // Runs r+1 .. q-2 are whole half-periods of this note.
        double hz = 0;
        if (q - r >= 4) {
            double span = static_cast<double>(runs[q - 1].start - runs[r + 1].start);
            hz = static_cast<double>(q - r - 2) * RATE / (2 * span);
        }
        // The run that straddles a boundary is at most one short half-period off from it.
        double noteend = q == runs.size()
                             ? static_cast<double>(runs.back().start + runs.back().length)
                             : static_cast<double>(runs[q].start);
        out.push_back({hz, noteend - notestart});
        notestart = noteend;
        r = q;
    }
    return out;
}

// Six notes at the pitches and lengths of chirphigh, measured from the samples.
void expectchirphigh(const std::vector<std::int16_t>& samples, long countus) {
    // 1865 Hz has half-periods of 12 or 13 samples, 466 Hz of 51 or 52.
    std::vector<Note> got = notes(samples, 14);
    const Note want[] = {{466, 38}, {1865, 27}, {466, 60}, {1865, 30}, {466, 28}, {1865, 17}};
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t n = 0; n < got.size(); ++n) {
        EXPECT_NEAR(got[n].hz, want[n].hz, 2.0) << "note " << n;
        double expect = want[n].samples * countus * RATE / 1e6;
        EXPECT_NEAR(got[n].samples / expect, 1.0, 0.01) << "note " << n << " length";
    }
    for (std::size_t n = 1; n < got.size(); ++n) {
        double ratio = got[n].samples / got[0].samples;
        EXPECT_NEAR(ratio / (want[n].samples / want[0].samples), 1.0, 0.01) << "note " << n;
    }
}

bool mapped(const char* name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// Taken before main(): a linked library would be mapped by now, a loaded one not yet.
const bool SDLMAPPEDATSTART = mapped("libSDL2");

// Whether one of this process's threads is SDL's audio thread (it exists while a device is open).
bool audiothread() {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0) return true;
    }
    return false;
}

// Polls for a while (the device is let go by the speaker's own thread); false if it never came.
bool eventually(bool (*what)(), bool want) {
    for (int i = 0; i < 300; ++i) {
        if (what() == want) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return what() == want;
}

}  // namespace

// The chirp the player hears before each of his moves, through the library with the
// headless screen and the real speaker: six notes at the right pitches and lengths.
TEST_F(DiskSpeakerTest, ChirpHighSoundsAsWritten) {
    constexpr long COUNTUS = 4000;  // a boundary is known to 13 samples: 17 counts must be many more
    platform::Headless screen;
    platform::Speaker* speaker = platform::openspeaker(COUNTUS);
    platform::install(&screen, speaker);
    slat::resetlibrary();
    slat::tone = 1;
    slat::chirphigh();
    platform::install(&screen, &screen);
    std::vector<std::int16_t> samples = finish(speaker, 100);
    platform::install(nullptr, nullptr);

    ASSERT_FALSE(samples.empty()) << "the disk audio driver wrote nothing to " << path;
    expectchirphigh(samples, COUNTUS);
}

// The program starts without SDL's many libraries; the speaker brings them in itself.
TEST_F(DiskSpeakerTest, SdlIsLoadedBySpeakerNotAtStart) {
    EXPECT_FALSE(SDLMAPPEDATSTART) << "libSDL2 is linked into the program";
    platform::Speaker* speaker = platform::openspeaker(1000);
    speaker->setpitch(440);
    speaker->speakeron();
    speaker->toneloop(20);
    EXPECT_TRUE(mapped("libSDL2"));
    std::vector<std::int16_t> samples = finish(speaker, 100);
    EXPECT_FALSE(samples.empty());
}

// A silent device is closed, so that its thread stops feeding it silence; the next chirp
// opens it again and still plays as written, from its first note.
TEST_F(DiskSpeakerTest, SilenceClosesTheDeviceAndTheNextChirpReopensIt) {
    constexpr long COUNTUS = 4000;
    platform::SpeakerOptions options;
    options.countus = COUNTUS;
    options.idleclosems = 30;
    platform::Headless screen;
    platform::Speaker* speaker = platform::openspeaker(options);
    platform::install(&screen, speaker);
    slat::resetlibrary();
    slat::tone = 1;
    slat::playtone(440, 5);
    EXPECT_TRUE(audiothread());
    ASSERT_TRUE(eventually(audiothread, false)) << "the device stayed open in the silence";

    // Reopening starts the disk driver's file afresh: it then holds the second sound only.
    slat::chirphigh();
    EXPECT_TRUE(audiothread());
    platform::install(&screen, &screen);
    std::vector<std::int16_t> samples = finish(speaker, 100);
    platform::install(nullptr, nullptr);
    ASSERT_FALSE(samples.empty()) << "nothing written after the device was opened again";
    expectchirphigh(samples, COUNTUS);
}

// Tones shorter than a sample add up: a thousand passes of 41 us are 1968 samples exactly,
// not a thousand rounded-down ones.
TEST_F(DiskSpeakerTest, ShortTonesCarryTheFractionalSample) {
    platform::Speaker* speaker = platform::openspeaker(41);
    speaker->setpitch(1000);
    speaker->speakeron();
    for (int i = 0; i < 1000; ++i) speaker->toneloop(1);
    std::vector<std::int16_t> samples = finish(speaker, 2000);
    std::size_t sounding = 0;
    for (std::int16_t v : samples) sounding += v != 0;
    EXPECT_EQ(sounding, 1968u);
    // And the wave runs on across the calls: 1968 samples of 1000 Hz are 82 half-periods.
    int changes = 0;
    std::int16_t last = 0;
    for (std::int16_t v : samples) {
        if (v == 0) continue;
        if (last != 0 && (v > 0) != (last > 0)) ++changes;
        last = v;
    }
    EXPECT_EQ(changes, 81);
}

// Without an audio device the speaker is silent, but a tone still takes its time.
TEST(SilentSpeaker, KeepsTheRhythmWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<platform::Speaker> speaker(platform::openspeaker(1000));
    unsetenv("SDL_AUDIODRIVER");
    speaker->setpitch(440);
    speaker->speakeron();
    auto start = std::chrono::steady_clock::now();
    speaker->toneloop(60);
    speaker->speakeroff();
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(60));
}

// No SDL library, or one without the functions the speaker needs, is a machine without
// sound: nothing reaches the audio driver and a tone still takes its time.  A library that
// loads later in the list is used.
TEST_F(DiskSpeakerTest, LibraryChoice) {
    struct Case {
        const char* name;
        std::vector<std::string> libraries;
        bool sounds;
    } cases[] = {
        {"no such library", {"libdorvale-no-such-audio.so.0"}, false},
        {"a library without SDL's functions", {"libm.so.6"}, false},
        {"the second of the list", {"libdorvale-no-such-audio.so.0", "libSDL2-2.0.so.0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        platform::SpeakerOptions options;
        options.countus = 1000;
        options.libraries = c.libraries;
        platform::Speaker* speaker = platform::openspeaker(options);
        speaker->setpitch(440);
        speaker->speakeron();
        auto start = std::chrono::steady_clock::now();
        speaker->toneloop(60);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
        std::vector<std::int16_t> samples = finish(speaker, 100);
        std::size_t sounding = 0;
        for (std::int16_t v : samples) sounding += v != 0;
        if (c.sounds)
            EXPECT_EQ(sounding, 60u * RATE / 1000);
        else
            EXPECT_EQ(sounding, 0u);
    }
}
