// Whole-program key fuzzing on the headless machine: start-up, the command menu and every
// screen behind it, shut-down, and then the next run from a clean slate.
//
// A run's keys are kept as bytes, so any run can be written to a file and replayed:
//   a byte b of 1..255   the key b (0x80 and above: an extended key, 0 then b - 0x80)
//   0, 0                 the interrupt key (Ctrl-C)
//   0, 1                 a 0 byte with nothing behind it
//   0, x (x >= 2)        the next key or interrupt arrives after x - 2 failed key polls
// libFuzzer inputs use the same format, so its findings replay in the plain driver too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/session.h"
#include <vector>

namespace fuzz {

using keylog = std::vector<std::uint8_t>;

// One run of the program with keys from a source.  Returns the number of keys read.
// A violated invariant, a hang or a crash prints what happened and aborts.
struct runconfig {
    bool blackwhite = false;       // initscreen(2), as with a command-line argument
    bool monochrome = false;       // the adapter found is mode 7
    bool manualmissing = false;    // the notice instead of the question
    std::size_t windownkeys = 4000;  // keys tried to reach Quit once the source is dry
};

class keysource;

// Keys from a seeded generator that knows the program's prompts; deterministic per seed.
keysource* makegenerator(std::uint64_t seed, std::size_t budget);
// Keys from bytes in the format above.
keysource* makereplay(const std::uint8_t* data, std::size_t size);
void freesource(keysource* s);

// The keys a source produced so far, in the byte format.
const keylog& sourcelog(const keysource* s);

struct runresult {
    std::size_t keysread = 0;
    bool quit = false;         // the program returned from the menu through Quit
    bool interrupted = false;  // it ended through the interrupt key's default action
    std::uint64_t screenhash = 0;  // of the screen as the run left it
};

// The invariants of a session's state, checked whenever the program waits for a key or
// sounds a tone; aborts with a message naming `when` on a violation.  `armed` is false
// until the board first holds both sides' fifteen stones (before that it must be empty).
void checkstate(const game::session& s, bool& armed, const char* when);

runresult runprogram(keysource& source, const runconfig& config);

// How many keys the generator chose for each prompt it recognised, over all runs so far.
std::string contextreport();

// What to tell, and where to write the failing run's keys, when a run fails.
void setreportcontext(const std::string& description, const std::string& logpath);

// The run configuration that the first bytes of a libFuzzer input select; returns the
// number of bytes used.
std::size_t configfrombytes(const std::uint8_t* data, std::size_t size, runconfig& config);

}  // namespace fuzz
