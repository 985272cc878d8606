// The console library's chirps and jingles as the tone-loop calls it makes, and the part of
// some samples that sounds, for tests of what the speaker does with them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/headless.h"
#include "platform/squarewave.h"
#include "slat/slat.h"

namespace tonecalls {

inline std::vector<platform::ToneCall> of(void (*sequence)()) {
    platform::Headless machine;
    platform::install(&machine, &machine);
    slat::resetlibrary();
    slat::tone = 1;
    sequence();
    platform::install(nullptr, nullptr);
    return machine.tones;
}

// The sounding samples alone, for where the silences do not matter.
inline std::vector<std::int16_t> sounding(const std::vector<std::int16_t>& s) {
    std::vector<std::int16_t> out;
    std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](std::int16_t v) { return v != 0; });
    return out;
}

}  // namespace tonecalls
