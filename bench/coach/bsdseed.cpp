// Preloaded into the BSD backgammon by coach-bsd.  That program seeds its dice from the clock
// (srandom of time), so that the games started in one second would all be the same game, and
// no game could be played again: this gives it the seed in COACH_BSD_SEED instead.  It also
// pauses for its reader (three seconds before a game's first roll), which a benchmark of
// thousands of games has no use for: sleep returns at once.
#include <cstdlib>
#include <dlfcn.h>

extern "C" void srandom(unsigned seed) {
    using srandomfn = void (*)(unsigned);
    static srandomfn real = reinterpret_cast<srandomfn>(dlsym(RTLD_NEXT, "srandom"));
    if (const char* s = std::getenv("COACH_BSD_SEED"); s && *s) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    real(seed);
}

extern "C" unsigned sleep(unsigned) { return 0; }
