// The speaker on SDL, heard through SDL's disk audio driver, which writes what the device
// plays to a file.  Only the samples are checked, never when they came: the device pads
// with silence whenever it is starved, so the silences are left out and the sound that is
// left must be the synthesiser's, sample for sample.  Every wait is for something to
// happen, with a deadline far beyond any machine's bad day.  What the process has mapped
// is read from /proc/self/maps, in a process of its own for each test that looks (SDL, once
// loaded, stays loaded to the end).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tonecalls.h"
#include "platform/headless.h"
#include "platform/speaker.h"
#include "platform/speakerclock.h"
#include "platform/squarewave.h"
#include "slat/slat.h"

namespace {

using tonecalls::sounding;

bool mapped(const char* name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// Taken before main(): a linked library would be mapped by now, a loaded one not yet.
const bool SDLMAPPEDATSTART = mapped("libSDL2");

int threads() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

// The failures of a death test's child, on its standard error, which the parent shows.
class ToStderr final : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult& r) override {
        if (r.failed())
            std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?",
                         r.line_number(), r.message());
    }
};

// Runs `body` in a new run of this program for the calling test alone (a death test in the
// style that starts the program again), where nothing another test loaded is mapped.
void inafreshprocess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::testing::UnitTest::GetInstance()->listeners().Append(new ToStderr);
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

bool eventually(const std::function<bool()>& what) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!what()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<std::int16_t> rendered(const std::vector<platform::ToneCall>& calls, long countus) {
    platform::SquareWave wave(platform::SAMPLERATE, platform::SQUAREAMPLITUDE, countus);
    std::vector<std::int16_t> out;
    for (const platform::ToneCall& c : calls) wave.render(wave.nextcount(c.hz, c.count), out);
    return out;
}

// SDL's output, telling the test when the speaker's thread is done finding a device.
class Watched final : public platform::AudioOutput {
public:
    explicit Watched(const std::vector<std::string>& libraries)
        : real(platform::sdloutput(libraries)) {}
    std::atomic<bool> settled{false};

    bool start() override {
        bool ok = real->start();
        if (!ok) settled = true;
        return ok;
    }
    void stop() override { real->stop(); }
    bool open() override {
        bool ok = real->open();
        settled = true;
        return ok;
    }
    void close() override { real->close(); }
    void pause(bool p) override { real->pause(p); }
    void queue(const std::int16_t* s, std::size_t n) override { real->queue(s, n); }
    std::size_t queued() override { return real->queued(); }

private:
    std::unique_ptr<platform::AudioOutput> real;
};

class DiskDriverTest : public ::testing::Test {
protected:
    std::string path;
    platform::SpeakerOptions options;
    void SetUp() override {
        path = ::testing::TempDir() + "dorvale-speaker-" + std::to_string(getpid()) + ".raw";
        std::remove(path.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        // The device stays open to the end, so that the file holds the whole test.
        options.idleclosems = 600000;
    }
    void TearDown() override {
        std::remove(path.c_str());
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    bool exists() const { return std::filesystem::exists(path); }
    std::vector<std::int16_t> written() const {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> out(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return out;
    }
    // The first tone loads SDL and waits two seconds at most for its device; on a machine
    // slower than that it is silence.  So the sound written is that of `rest`, after the
    // first tone's if it was heard.
    ::testing::AssertionResult wrote(const std::vector<std::int16_t>& first,
                                     const std::vector<std::int16_t>& rest) const {
        std::vector<std::int16_t> both = first;
        both.insert(both.end(), rest.begin(), rest.end());
        eventually([&] { return sounding(written()).size() >= both.size(); });
        std::vector<std::int16_t> got = sounding(written());
        if (got == both || got == rest) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the disk driver wrote " << got.size() << " sounding samples to " << path
               << ", not the " << rest.size() << " of the tones (" << both.size()
               << " with the first)";
    }
    // Waits until the device has written `n` sounding samples (or more, which is a fault).
    ::testing::AssertionResult heard(std::size_t n) const {
        if (eventually([&] { return sounding(written()).size() >= n; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the disk driver wrote " << sounding(written()).size() << " of " << n
               << " sounding samples to " << path;
    }
};

}  // namespace

// A tone, then two chirps through the console library and the program's own speaker: what
// the disk driver wrote is the synthesiser's wave for them.
TEST_F(DiskDriverTest, ChirpsAreTheSynthesisersSamples) {
    const std::vector<platform::ToneCall> first = {{440, 100}};
    std::vector<platform::ToneCall> calls = tonecalls::of(slat::chirphigh);
    for (const platform::ToneCall& c : tonecalls::of(slat::chirplow)) calls.push_back(c);
    std::vector<platform::ToneCall> all = first;
    all.insert(all.end(), calls.begin(), calls.end());
    std::vector<std::int16_t> wantall = sounding(rendered(all, platform::TONECOUNTUS));
    std::vector<std::int16_t> wantfirst = sounding(rendered(first, platform::TONECOUNTUS));
    std::vector<std::int16_t> wantrest(wantall.begin() + wantfirst.size(), wantall.end());

    std::unique_ptr<platform::Speaker> speaker(platform::openspeaker(options));
    platform::Headless screen;
    platform::install(&screen, speaker.get());
    slat::resetlibrary();
    slat::tone = 1;
    slat::playtone(first[0].hz, first[0].count);
    ASSERT_TRUE(eventually([&] { return exists(); })) << "the disk driver was never opened";
    slat::chirphigh();
    slat::chirplow();
    platform::install(nullptr, nullptr);
    EXPECT_TRUE(wrote(wantfirst, wantrest));
    speaker.reset();
}

// The program starts without SDL's many libraries, and the speaker brings them in with the
// first tone that sounds: not before it (not for a silence, not for chirps with Tone off,
// not after a while), and then with a thread of its own.
TEST_F(DiskDriverTest, SdlIsLoadedByTheFirstToneThatSounds) {
    inafreshprocess([&] {
        EXPECT_FALSE(SDLMAPPEDATSTART) << "libSDL2 is linked into the program";
        const int before = threads();
        std::unique_ptr<platform::Speaker> speaker(platform::openspeaker(options));
        platform::Headless screen;
        platform::install(&screen, speaker.get());
        slat::resetlibrary();
        speaker->toneloop(100);  // the speaker off
        slat::tone = 0;
        slat::chirphigh();
        slat::jinglerise();
        // The old speaker loaded SDL 0.3 s after it was made, tone or none.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        EXPECT_FALSE(mapped("libSDL2"));
        EXPECT_EQ(threads(), before);
        EXPECT_FALSE(exists());
        slat::tone = 1;
        slat::chirphigh();
        EXPECT_TRUE(eventually([] { return mapped("libSDL2"); }));
        EXPECT_TRUE(eventually([&] { return exists(); }));
        EXPECT_GE(threads(), before + 2) << "the speaker's thread and SDL's audio thread";
        platform::install(nullptr, nullptr);
        // This process leaves by exit, past TearDown, and its file is named by its own pid.
        speaker.reset();
        std::remove(path.c_str());
    });
}

// Where no sound can be heard the speaker loads nothing and starts no thread, and the tones
// take their own time, waited out when the speaker's silence is settled.
TEST_F(DiskDriverTest, NothingIsLoadedWhereNoSoundCanBeHeard) {
    inafreshprocess([&] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int before = threads();
        std::unique_ptr<platform::Speaker> speaker(platform::openspeaker(options));
        platform::Headless screen;
        platform::install(&screen, speaker.get());
        slat::resetlibrary();
        slat::tone = 1;
        auto start = std::chrono::steady_clock::now();
        slat::chirphigh();
        slat::jinglerise();
        dynamic_cast<platform::OwedSilence&>(*speaker).settle();
        auto took = std::chrono::steady_clock::now() - start;
        long long us = 0;
        for (const platform::ToneCall& c : tonecalls::of(slat::chirphigh)) us += c.count;
        for (const platform::ToneCall& c : tonecalls::of(slat::jinglerise)) us += c.count;
        us *= platform::TONECOUNTUS;
        EXPECT_GE(took, std::chrono::microseconds(us)) << "the tones were shorter than written";
        EXPECT_FALSE(mapped("libSDL2"));
        EXPECT_EQ(threads(), before);
        platform::install(nullptr, nullptr);
    });
}

// No SDL library, or one without the functions the speaker needs, is a machine without
// sound: nothing reaches the audio driver.  A library that loads later in the list is used.
TEST_F(DiskDriverTest, LibraryChoice) {
    struct Case {
        const char* name;
        std::vector<std::string> libraries;
        bool sounds;
    } cases[] = {
        {"no such library", {"libdorvale-no-such-audio.so.0"}, false},
        {"a library without SDL's functions", {"libm.so.6"}, false},
        {"the second of the list", {"libdorvale-no-such-audio.so.0", "libSDL2-2.0.so.0"}, true},
    };
    options.countus = 1000;
    const std::vector<std::int16_t> both = sounding(rendered({{440, 60}, {880, 60}}, 1000));
    const std::vector<std::int16_t> first = sounding(rendered({{440, 60}}, 1000));
    const std::vector<std::int16_t> rest(both.begin() + first.size(), both.end());
    ASSERT_EQ(first.size() + rest.size(), 5760u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        Watched output(c.libraries);
        platform::SystemClock clock;
        std::unique_ptr<platform::Speaker> speaker = platform::pacedspeaker(output, clock, options);
        speaker->setpitch(440);
        speaker->speakeron();
        speaker->toneloop(60);  // loads the library, and waits for it
        ASSERT_TRUE(eventually([&] { return output.settled.load(); }));
        speaker->setpitch(880);
        speaker->toneloop(60);
        if (c.sounds) {
            ASSERT_TRUE(wrote(first, rest));
        }
        speaker.reset();
        if (!c.sounds) {
            EXPECT_FALSE(exists()) << "the disk driver was opened";
        }
    }
}
