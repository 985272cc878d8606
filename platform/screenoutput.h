// The way from the video buffer to a terminal's bytes and back: an update is rendered, handed
// to a sink, and what the renderer believes is shown follows only what the sink took, so a
// write that fails can never leave the two apart.
#pragma once

#include <cstddef>
#include <string>

#include "platform/renderer.h"

namespace platform {

class bytesink {
public:
    virtual ~bytesink() = default;
    // Takes up to n (> 0) bytes; returns how many it took, at least 1, or 0 or less when
    // the bytes cannot be delivered (the terminal is gone, an I/O error).
    virtual long put(const char* data, std::size_t n) = 0;
};

class screenoutput {
public:
    shownscreen shown;

    // Sends what differs between the shown screen and the wanted one.  False after an
    // output error: nothing of the terminal is known then, and the next update repaints
    // the whole screen.
    bool update(const rendercaps& caps, const wantedscreen& want, bytesink& sink);

    // Bytes outside the cells (the bell, a mode string), under the same rule.
    bool send(const std::string& bytes, bytesink& sink);

    // Someone else wrote to the terminal (a resize, a shell while suspended).
    void lost() { shown.lost(); }
};

}  // namespace platform
