// What a backend has taken in and not handed on yet: key bytes and mouse events in the order
// they came, so that keyready(), readkey() and readmouse() of a console keep that order.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/bufferedconsole.h"
#include "platform/keydecoder.h"
#include "platform/platform.h"

namespace platform {

class inputqueue {
public:
    void byte(std::uint8_t b) { items.push_back({false, b, {}}); }
    // An extended key: its 0 byte and scan code, read one after the other.
    void extended(std::uint8_t scan) {
        byte(0);
        byte(scan);
    }
    // A key as the decoder gives it: a byte, or EXTENDED plus a scan code.
    void key(int k) {
        if (k & EXTENDED)
            extended(static_cast<std::uint8_t>(k & 0xFF));
        else
            byte(static_cast<std::uint8_t>(k));
    }
    void mouse(const mouseevent& m) { items.push_back({true, 0, m}); }

    bool empty() const { return items.empty(); }
    bool mousefirst() const { return !items.empty() && items.front().ismouse; }
    // The oldest input when it is a key byte; -1 when it is a mouse event or nothing waits.
    int readkey();
    // The oldest input when it is a mouse event; false, taking nothing, otherwise.
    bool readmouse(mouseevent& m);
    // The oldest key byte, for a caller that reads keys only: the mouse events before it are
    // passed over and dropped.  -1 when no key byte waits.
    int readkeypassingclicks();

private:
    struct item {
        bool ismouse;
        std::uint8_t byte;
        mouseevent m;
    };
    std::deque<item> items;
};

// A console whose backend decodes its input into such a queue: keyready() takes in what has
// come, and the reads are the queue's.  A reader of keys passes clicks over.
class queuedconsole : public bufferedconsole {
public:
    int readkey() override;
    bool readmouse(mouseevent& m) override;

protected:
    inputqueue ready;   // keys and clicks decoded and not yet read, in the order they came
};

}  // namespace platform
