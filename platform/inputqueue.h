// What a backend has taken in and not handed on yet: key bytes and mouse events in the order
// they came, so that keyready(), readkey() and readmouse() of a console keep that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/bufferedconsole.h"
#include "platform/keydecoder.h"
#include "platform/platform.h"

namespace platform {

class inputqueue {
public:
    // At most `limit` keys wait, 0 setting no limit.  A key counts once, whatever its bytes;
    // so does a click, by its press: the release of a press that waits comes along with it,
    // and the release of one that was dropped is dropped too.
    explicit inputqueue(std::size_t limit = 0) : most(limit) {}

    // Each is false when the input was dropped, the queue being full.
    bool byte(std::uint8_t b) { return push({false, b, {}, true}); }
    // An extended key: its 0 byte and scan code, read one after the other.
    bool extended(std::uint8_t scan);
    // A key as the decoder gives it: a byte, or EXTENDED plus a scan code.
    bool key(int k) {
        return (k & EXTENDED) ? extended(static_cast<std::uint8_t>(k & 0xFF))
                              : byte(static_cast<std::uint8_t>(k));
    }
    bool mouse(const mouseevent& m);

    bool empty() const { return items.empty(); }
    std::size_t keys() const { return counted; }  // keys and clicks waiting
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
        bool counts;  // the item that holds its key's place: an extended key's second byte,
                      // so that one read halfway still holds it
    };
    std::deque<item> items;
    std::size_t most;
    std::size_t counted = 0;
    unsigned droppedpresses = 0;  // by button: a press dropped, whose release is to go too

    bool full() const { return most > 0 && counted >= most; }
    bool push(const item& i);
    void pop();
};

// A console whose backend decodes its input into such a queue: keyready() takes in what has
// come, and the reads are the queue's.  A reader of keys passes clicks over.
class queuedconsole : public bufferedconsole {
public:
    int readkey() override;
    bool readmouse(mouseevent& m) override;

    // The PC's keyboard buffer held 15 keys; what was typed while it was full was lost.
    static constexpr std::size_t TYPEAHEAD = 15;

protected:
    // Into the queue, unless it is full: then the input is dropped and the bell rings, once
    // for a whole burst (a held key, a paste) until the queue has been read empty.
    void queuekey(int k);
    void queuemouse(const mouseevent& m);

    // Keys and clicks decoded and not yet read, in order; filled through the two above.
    inputqueue ready{TYPEAHEAD};

private:
    bool overflowing = false;      // input was dropped since the queue was last empty

    void took(bool queued);
};

}  // namespace platform
