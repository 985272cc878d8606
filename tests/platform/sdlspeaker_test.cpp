// The speaker on SDL, heard through SDL's disk audio driver, which writes what the device
// plays to a file.  Only the samples are checked, never when they came: the device pads
// with silence whenever it is starved, so the silences are left out and the sound that is
// left must be the synthesiser's, sample for sample.  Every wait is for something to
// happen, with a deadline far beyond any machine's bad day.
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

// Two chirps through the console library and the program's own speaker: what the disk
// driver wrote is the synthesiser's wave for them.
TEST_F(DiskDriverTest, ChirpsAreTheSynthesisersSamples) {
    std::vector<platform::ToneCall> calls = tonecalls::of(slat::chirphigh);
    for (const platform::ToneCall& c : tonecalls::of(slat::chirplow)) calls.push_back(c);
    std::vector<std::int16_t> want = sounding(rendered(calls, platform::TONECOUNTUS));

    std::unique_ptr<platform::Speaker> speaker(platform::openspeaker(options));
    ASSERT_TRUE(eventually([&] { return exists(); })) << "the disk driver was never opened";
    platform::Headless screen;
    platform::install(&screen, speaker.get());
    slat::resetlibrary();
    slat::tone = 1;
    slat::chirphigh();
    slat::chirplow();
    platform::install(nullptr, nullptr);
    ASSERT_TRUE(heard(want.size()));
    speaker.reset();
    std::vector<std::int16_t> got = sounding(written());
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
}

// The program starts without SDL's many libraries; the speaker brings them in itself.
TEST_F(DiskDriverTest, SdlIsLoadedBySpeakerNotAtStart) {
    EXPECT_FALSE(SDLMAPPEDATSTART) << "libSDL2 is linked into the program";
    std::unique_ptr<platform::Speaker> speaker(platform::openspeaker(options));
    speaker->toneloop(1);  // asks for the device now
    EXPECT_TRUE(eventually([] { return mapped("libSDL2"); }));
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
    const std::vector<std::int16_t> want = rendered({{440, 60}}, options.countus);
    ASSERT_EQ(want.size(), 2880u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        Watched output(c.libraries);
        platform::SystemClock clock;
        std::unique_ptr<platform::Speaker> speaker = platform::pacedspeaker(output, clock, options);
        ASSERT_TRUE(eventually([&] { return output.settled.load(); }));
        speaker->setpitch(440);
        speaker->speakeron();
        speaker->toneloop(60);
        if (c.sounds) {
            ASSERT_TRUE(heard(want.size()));
        }
        speaker.reset();
        if (c.sounds) {
            EXPECT_TRUE(sounding(written()) == want);
        } else {
            EXPECT_FALSE(exists()) << "the disk driver was opened";
        }
    }
}
