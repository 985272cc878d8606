// Whether a sound played here could reach anybody, told without loading an audio library:
// loading SDL maps some fifty libraries (display servers, sound servers, codecs), which a
// game run over ssh, in a container or on a server pays for and never hears.  The answer is
// a look at what SDL's drivers would use: its SDL_AUDIODRIVER, the sound servers' sockets
// of this user, the sound devices this user may open and an ALSA configuration of one's
// own.  It errs towards "maybe": a false yes costs only the loading that finds nothing.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Why sound can (or cannot) be heard; `none` is the only no.
struct Audibility {
    bool audible = false;
    std::string why;  // "the pulse socket /run/user/1000/pulse/native", ...
};

// `env` reads the environment (getenv by default).  Every fixed path (/dev, /run, /etc,
// /tmp) is looked for under `root`, so a test can lay out a machine of its own; paths that
// come from the environment are taken as they are.
Audibility audibility(const std::function<const char*(const char*)>& env = {},
                      const std::string& root = "");

}  // namespace platform
