// The SDL speaker's knobs, for its tests: which library to load and how soon a silent device
// is let go.  The program uses openspeaker() of platform/backends.h.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct SpeakerOptions {
    long countus = TONECOUNTUS;
    // Tried in order with dlopen; the first that loads is the audio library.
    std::vector<std::string> libraries = {"libSDL2-2.0.so.0", "libSDL2.so"};
    // Silence after the last sound before the audio device is closed (its thread keeps
    // feeding silence while it is open); the next tone opens it again.
    long idleclosems = 1000;
};

Speaker* openspeaker(const SpeakerOptions& options);

}  // namespace platform
