/*
 * Takes input from the front of the queue only, so what is read keeps its order of arrival.
 */
#include "platform/inputqueue.h"

namespace platform {

int inputqueue::readkey() {
    if (items.empty() || items.front().ismouse) return -1;
    int b = items.front().byte;
    items.pop_front();
    return b;
}

int inputqueue::readkeypassingclicks() {
    while (mousefirst()) items.pop_front();
    return readkey();
}

bool inputqueue::readmouse(mouseevent& m) {
    if (!mousefirst()) return false;
    m = items.front().m;
    items.pop_front();
    return true;
}

int queuedconsole::readkey() {
    for (;;) {
        int b = ready.readkeypassingclicks();
        if (b >= 0) return b;
        // True may mean only a click came, which the next pass drops; with nothing new, 0 is
        // returned.
        if (!keyready()) return 0;
    }
}

bool queuedconsole::readmouse(mouseevent& m) {
    if (ready.empty()) keyready();
    return ready.readmouse(m);
}

}  // namespace platform
