/*
 * Sends updates to a sink and replaces the record of what the terminal shows only once every byte
 * is out.
 */
#include "platform/screenoutput.h"

namespace platform {

namespace {
bool deliver(const std::string& bytes, bytesink& sink) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        long n = sink.put(bytes.data() + at, bytes.size() - at);
        if (n <= 0) return false;
        // Capped at what is left: at 6 of 10, a put() answering 9 adds 4.
        at += static_cast<std::size_t>(n) < bytes.size() - at ? static_cast<std::size_t>(n)
                                                              : bytes.size() - at;
    }
    return true;
}
}  // namespace

bool screenoutput::update(const rendercaps& caps, const wantedscreen& want, bytesink& sink) {
    rendered r = render(caps, shown, want);
    if (!deliver(r.bytes, sink)) {
        // An unknown part may have arrived, so the next update redraws every cell, no longer
        // inline.
        shown.lost();
        return false;
    }
    shown = r.shown;
    return true;
}

bool screenoutput::send(const std::string& bytes, bytesink& sink) {
    if (deliver(bytes, sink)) return true;
    shown.lost();
    return false;
}

}  // namespace platform
