// Hand-run measurements of the console library (not part of the test suites):
//   the CPU a key wait costs and how often it calls the idle hook, on a console that really
//   sleeps in waitforkey as the terminal backend does; and the speed of text output.
// Build and run from the repository root:
//   g++ -std=c++20 -O2 -I. tests/slat/bench/slat_bench.cpp build/libslat.a
//       build/libplatform.a -lncursesw -ldl -pthread -o /tmp/slat_bench   (one line)
//   /tmp/slat_bench
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "slat/slat.h"

namespace {

long long monous() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

double cpuseconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A key arrives after `waitus` of real time; until then waitforkey sleeps like a blocking poll.
struct SleepyConsole : platform::Headless {
    long long keyat = 0;
    bool given = false;
    bool keyready() override { return !given && monous() >= keyat; }
    int readkey() override {
        given = true;
        return 'k';
    }
    long waitforkey(long maxus) override {
        long long start = monous();
        long long until = maxus < 0 ? keyat : std::min(start + maxus, keyat);
        if (until > start) {
            timespec ts{static_cast<time_t>((until - start) / 1000000),
                        static_cast<long>((until - start) % 1000000 * 1000)};
            nanosleep(&ts, nullptr);
        }
        return static_cast<long>(monous() - start);
    }
};

long long hookcalls = 0;
int countinghook() {
    ++hookcalls;
    return 0;
}

}  // namespace

int main() {
    SleepyConsole con;
    platform::install(&con, &con);
    slat::initscreen(3);

    const long waitus = 2000000;
    con.keyat = monous() + waitus;
    double cpu0 = cpuseconds();
    long long t0 = monous();
    slat::getkey(countinghook);
    double wall = (monous() - t0) / 1e6;
    double cpu = cpuseconds() - cpu0;
    std::printf("key wait: %.2f s wall, %.4f s CPU (%.2f%% of a core), %lld hook calls (%.0f per ms)\n",
                wall, cpu, 100 * cpu / wall, hookcalls, hookcalls / (wall * 1000));

    platform::Headless fast;
    platform::install(&fast, &fast);
    slat::resetlibrary();
    slat::initscreen(3);
    std::string line = "^1Bold^ and ^3attention^ in a line of text that wraps and scrolls ^2 ok ^\n";
    const int lines = 200000;
    t0 = monous();
    for (int i = 0; i < lines; ++i) slat::writetext(line.c_str());
    double secs = (monous() - t0) / 1e6;
    std::printf("writetext: %d lines (%zu bytes each, scrolling) in %.3f s: %.1f M bytes/s\n",
                lines, line.size(), secs, lines * line.size() / secs / 1e6);

    t0 = monous();
    for (int i = 0; i < lines; ++i) slat::printat(5, 22, "Move %d of %s^", i, "^\xEDYOU^");
    secs = (monous() - t0) / 1e6;
    std::printf("printat: %d prompts in %.3f s: %.2f us each\n", lines, secs, secs / lines * 1e6);
    return 0;
}
