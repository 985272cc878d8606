#include "platform/inputqueue.h"

namespace platform {

bool inputqueue::push(const item& i) {
    if (i.counts && full()) return false;
    items.push_back(i);
    if (i.counts) ++counted;
    return true;
}

void inputqueue::pop() {
    if (items.front().counts) --counted;
    items.pop_front();
}

bool inputqueue::extended(std::uint8_t scan) {
    if (full()) return false;
    items.push_back({false, 0, {}, false});
    return push({false, scan, {}, true});
}

bool inputqueue::mouse(const mouseevent& m) {
    unsigned bit = m.button >= 0 && m.button < 32 ? 1u << m.button : 0;
    if (!m.press && !m.motion) {
        // A release: along with its press, or gone with it.
        if (droppedpresses & bit) {
            droppedpresses &= ~bit;
            return false;
        }
        items.push_back({true, 0, m, false});
        return true;
    }
    bool queued = push({true, 0, m, true});
    if (m.press && !m.motion) droppedpresses = queued ? droppedpresses & ~bit : droppedpresses | bit;
    return queued;
}

int inputqueue::readkey() {
    if (items.empty() || items.front().ismouse) return -1;
    int b = items.front().byte;
    pop();
    return b;
}

int inputqueue::readkeypassingclicks() {
    while (mousefirst()) pop();
    return readkey();
}

bool inputqueue::readmouse(mouseevent& m) {
    if (!mousefirst()) return false;
    m = items.front().m;
    pop();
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

void queuedconsole::took(bool queued) {
    if (queued || overflowing) return;
    overflowing = true;
    bell();
}

void queuedconsole::queuekey(int k) {
    if (ready.empty()) overflowing = false;
    took(ready.key(k));
}

void queuedconsole::queuemouse(const mouseevent& m) {
    if (ready.empty()) overflowing = false;
    took(ready.mouse(m));
}

}  // namespace platform
