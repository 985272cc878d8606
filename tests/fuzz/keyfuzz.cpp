// keyfuzz: runs the whole program again and again with generated keys.
//   keyfuzz --seed N --keys M [--root DIR] [--faildir DIR]
//   keyfuzz --replay FILE [--root DIR]                 one run from a saved key file
//   keyfuzz --minimize FILE --out FILE [--root DIR]    the smallest key file that still fails
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzzdriver.h"

namespace {

// Each run's own generator and set-up, derived from the seed and the run's number.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    // Multiplication binds tighter than ^, so the seed is scrambled before the run number is
    // folded in. The added constant keeps seed 0 with run 0 from giving plain zero, and unsigned
    // overflow simply wraps, so a seed gives the same runs each time.
    std::uint64_t z = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
    return z ^ (z >> 29);
}

// An unreadable file ends the process with status 2, so callers need no error check.
std::vector<std::uint8_t> readfile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "keyfuzz: cannot read %s\n", path);
        std::exit(2);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fuzz::runresult replaybytes(const std::vector<std::uint8_t>& bytes) {
    fuzz::runconfig config;
    // The set-up comes off the front, and the number of bytes it took tells where the keys begin.
    std::size_t used = fuzz::configfrombytes(bytes.data(), bytes.size(), config);
    fuzz::keysource* source = fuzz::makereplay(bytes.data() + used, bytes.size() - used);
    fuzz::runresult r = fuzz::runprogram(*source, config);
    fuzz::freesource(source);
    return r;
}

// The key file split into events (a poll prefix stays with its key), so that cutting
// never tears an event apart.
std::vector<std::vector<std::uint8_t>> events(const std::vector<std::uint8_t>& keys) {
    std::vector<std::vector<std::uint8_t>> out;
    std::vector<std::uint8_t> cur;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        cur.push_back(keys[i]);
        // A zero byte takes the next byte with it. The keys 41 00 03 42 give two events, 41 and 00
        // 03 42, because 03 is a poll prefix and waits for its key; 00 01 is an event by itself. A
        // zero at the very end has no partner and stands alone.
        if (keys[i] == 0 && i + 1 < keys.size()) {
            std::uint8_t x = keys[++i];
            cur.push_back(x);
            if (x >= 2) continue;  // a poll prefix: its key follows
        }
        out.push_back(cur);
        cur.clear();
    }
    // A file that ends right after a poll prefix still keeps those bytes, so the events joined
    // together give back the input exactly.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Each trial runs in a forked child, so that a crash or abort ends the child and not the search. A
// signal or a nonzero exit status counts as failing.
bool failsinchild(std::uint8_t config, const std::vector<std::vector<std::uint8_t>>& ev) {
    std::vector<std::uint8_t> bytes{config};
    for (auto& e : ev) bytes.insert(bytes.end(), e.begin(), e.end());
    pid_t pid = fork();
    if (pid == 0) {
        // The search repeats the same failure many times, so the child's reports are dropped.
        std::freopen("/dev/null", "w", stderr);
        replaybytes(bytes);
        // _Exit skips the exit handlers and does not flush the stdio buffers inherited from the
        // parent, which would print their text twice.
        std::_Exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Cuts the event list by delta debugging: drop one chunk at a time, keep what still fails, and use
// finer chunks when no cut works. Returns 0 once the result is written, 1 if the input does not
// fail and 2 if it is empty.
int minimize(const char* in, const char* out) {
    std::vector<std::uint8_t> bytes = readfile(in);
    if (bytes.empty()) return 2;
    std::uint8_t config = bytes[0];
    auto ev = events({bytes.begin() + 1, bytes.end()});
    if (!failsinchild(config, ev)) {
        std::fprintf(stderr, "keyfuzz: %s does not fail\n", in);
        return 1;
    }
    std::size_t n = 2;
    while (ev.size() >= 2) {
        // Rounded up, so at most n chunks cover the list: 5 events with n = 2 give a chunk of 3,
        // and the cuts are events 0 to 2, then 3 to 4. The min() below stops the short last chunk
        // at the end.
        std::size_t chunk = (ev.size() + n - 1) / n;
        bool reduced = false;
        for (std::size_t start = 0; start < ev.size(); start += chunk) {
            std::vector<std::vector<std::uint8_t>> rest(ev.begin(), ev.begin() + start);
            rest.insert(rest.end(), ev.begin() + std::min(ev.size(), start + chunk), ev.end());
            if (!rest.empty() && failsinchild(config, rest)) {
                // The scan starts over, since start and chunk belong to the old list. Lowering n
                // by one keeps the chunk size about the same: 8 events with n = 4 have chunks of
                // 2, and so do the 6 left with n = 3.
                ev = rest;
                n = std::max<std::size_t>(n - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Here the chunk was a single event and no removal kept the failure, so nothing more
            // can go.
            if (n >= ev.size()) break;
            n = std::min(n * 2, ev.size());
        }
    }
    std::ofstream o(out, std::ios::binary);
    // The set-up byte goes first, as in the input, so that --replay reads the result the same way.
    o.put(static_cast<char>(config));
    for (auto& e : ev) o.write(reinterpret_cast<const char*>(e.data()), static_cast<std::streamsize>(e.size()));
    std::printf("keyfuzz: %zu events still fail; written to %s\n", ev.size(), out);
    std::printf("keyfuzz: config %u, events:", config);
    for (auto& e : ev) {
        std::printf(" ");
        for (std::uint8_t b : e) std::printf("%02X", b);
    }
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    std::size_t keys = 200000;
    std::string root = DORVALE_SOURCE_DIR;
    std::string faildir = "/tmp";
    const char* replayfile = nullptr;
    const char* minimizefile = nullptr;
    const char* outfile = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value it returns, so the loop does not take that value for an option.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "keyfuzz: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed") seed = std::strtoull(value(), nullptr, 10);
        else if (a == "--keys") keys = std::strtoull(value(), nullptr, 10);
        else if (a == "--root") root = value();
        else if (a == "--faildir") faildir = value();
        else if (a == "--replay") replayfile = value();
        else if (a == "--minimize") minimizefile = value();
        else if (a == "--out") outfile = value();
        else {
            std::fprintf(stderr,
                         "usage: keyfuzz --seed N --keys M [--root DIR] [--faildir DIR]\n"
                         "       keyfuzz --replay FILE [--root DIR]\n"
                         "       keyfuzz --minimize FILE --out FILE [--root DIR]\n");
            return 2;
        }
    }
    // The manual is looked for in the current folder, as the game does.
    if (chdir(root.c_str()) != 0) {
        std::fprintf(stderr, "keyfuzz: cannot change to %s\n", root.c_str());
        return 2;
    }

    // The folder has already changed, so relative names of key files count from the root.
    if (minimizefile) {
        if (!outfile) {
            std::fprintf(stderr, "keyfuzz: --minimize needs --out\n");
            return 2;
        }
        return minimize(minimizefile, outfile);
    }
    if (replayfile) {
        fuzz::setreportcontext(std::string("replay of ") + replayfile, "");
        fuzz::runresult r = replaybytes(readfile(replayfile));
        std::printf("keyfuzz: replay read %zu keys, %s\n", r.keysread,
                    r.quit ? "ended by Quit" : r.interrupted ? "ended by the interrupt key" : "ran out of keys");
        return 0;
    }

    auto began = std::chrono::steady_clock::now();
    std::size_t left = keys, runs = 0, quits = 0, interrupts = 0, read = 0;
    while (left > 0) {
        std::uint64_t runseed = mix(seed, runs);
        fuzz::runconfig config;
        // The three choices use different shifts of the run's seed, so they are not tied to one
        // another: about one run in 5, 6 and 8.
        config.blackwhite = runseed % 5 == 0;
        config.monochrome = (runseed >> 8) % 6 == 0;
        config.manualmissing = (runseed >> 16) % 8 == 0;
        // Most runs end by Quit long before this; the cap keeps one run from taking all keys.
        std::size_t budget = std::min<std::size_t>(left, 50000);
        char what[128];
        std::snprintf(what, sizeof what, "seed %llu, run %zu", static_cast<unsigned long long>(seed), runs);
        char path[64];
        std::snprintf(path, sizeof path, "/keyfuzz-seed%llu-run%zu.keys", static_cast<unsigned long long>(seed), runs);
        fuzz::setreportcontext(what, faildir + path);

        fuzz::keysource* source = fuzz::makegenerator(runseed, budget);
        fuzz::runresult r = fuzz::runprogram(*source, config);
        fuzz::freesource(source);
        // A run that read nothing is still charged one key, or the loop might not end; min() keeps
        // the unsigned count from wrapping below zero. With 200000 left, a run of 1200 keys leaves
        // 198800.
        std::size_t used = std::min(left, std::max<std::size_t>(r.keysread, 1));
        left -= used;
        read += r.keysread;
        ++runs;
        quits += r.quit;
        interrupts += r.interrupted;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The loop checks no failure flag: the closing words hold because a failing run is expected to
    // end the process before this point.
    std::printf("keyfuzz: seed %llu: %zu runs, %zu keys read, %zu ended by Quit, %zu by the interrupt key, "
                "%.1f s (%.0f keys/s); no failures\n",
                static_cast<unsigned long long>(seed), runs, read, quits, interrupts, secs,
                secs > 0 ? read / secs : 0.0);
    std::printf("keyfuzz: keys chosen at: %s\n", fuzz::contextreport().c_str());
    return 0;
}
