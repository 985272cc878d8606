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

}  // namespace platform
