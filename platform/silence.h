// Silence that is waited out only when it could be noticed.  Where no sound can be heard a
// tone is only its own length of time, and sleeping through it tone by tone costs a wake-up
// each: a computer turn's two dozen notes cost more than the turn.  A speaker that owes its
// silences instead returns from each tone at once, and the console in front of the real one
// waits for what is owed before anything the player could see, hear or time: a changed
// screen, a key, the clock, a delay, the bell, the end.  A present() that would show nothing
// new waits for nothing, so a chirp's notes, between which the screen stays as it was, are
// one wait; the move drawn after the chirp still appears when the chirp has ended.
#pragma once

#include "platform/platform.h"

namespace platform {

class OwedSilence {
public:
    virtual ~OwedSilence() = default;
    // Waits until every tone played so far has had its time.
    virtual void settle() = 0;
};

// `inner` behind a console that settles what `speaker` owes first; `inner` itself when the
// speaker owes nothing ever (it is no OwedSilence).  Both must outlive the console made.
Console* settledconsole(Console* inner, Speaker* speaker);

}  // namespace platform
