#include "platform/silence.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Every call of the Console interface is forwarded; only reads of the buffer's state come
// without a settle.  A call added to the interface must be added here too, or it would take
// the base class's default instead of the real console's.
class SettledConsole final : public Console {
public:
    SettledConsole(Console& inner, OwedSilence& owed) : inner(inner), owed(owed) {}

    int videomode() override { return inner.videomode(); }
    void setvideomode(int mode) override {
        settle();
        inner.setvideomode(mode);
    }
    std::uint8_t* videobuffer() override { return inner.videobuffer(); }
    void setcursorpos(int row, int col) override {
        settle();
        inner.setcursorpos(row, col);
    }
    void setcursortype(int start, int end) override {
        settle();
        inner.setcursortype(start, end);
    }
    void getcursor(int& row, int& col, int& start, int& end) override {
        inner.getcursor(row, col, start, end);
    }
    void present() override {
        if (!unchanged()) {
            owed.settle();
            take();
        }
        inner.present();
    }
    int shownrows() override { return inner.shownrows(); }

    bool keyready() override {
        settle();
        return inner.keyready();
    }
    int readkey() override {
        settle();
        return inner.readkey();
    }
    bool readmouse(mouseevent& m) override {
        settle();
        return inner.readmouse(m);
    }
    long waitforkey(long maxus) override {
        settle();
        return inner.waitforkey(maxus);
    }
    bool interrupted() override {
        settle();
        return inner.interrupted();
    }
    long long clockms() override {
        settle();
        return inner.clockms();
    }
    void sleepms(long ms) override {
        settle();
        inner.sleepms(ms);
    }
    void bell() override {
        settle();
        inner.bell();
    }
    void shutdown() override {
        settle();
        inner.shutdown();
    }

private:
    Console& inner;
    OwedSilence& owed;
    // What the last present() showed, while nothing else can have shown anything since.
    bool known = false;
    std::uint8_t shown[SCREENBYTES];
    int mode = 0, row = 0, col = 0, start = 0, end = 0;

    // Any call but a present() may show the buffer as it is (a key test, a delay) or change
    // what is shown some other way: what the last present() showed is then no longer known.
    void settle() {
        owed.settle();
        known = false;
    }
    bool unchanged() {
        if (!known) return false;
        int r, c, s, e;
        inner.getcursor(r, c, s, e);
        return inner.videomode() == mode && r == row && c == col && s == start && e == end &&
               std::memcmp(inner.videobuffer(), shown, SCREENBYTES) == 0;
    }
    void take() {
        std::memcpy(shown, inner.videobuffer(), SCREENBYTES);
        mode = inner.videomode();
        inner.getcursor(row, col, start, end);
        known = true;
    }
};

}  // namespace

Console* settledconsole(Console* inner, Speaker* speaker) {
    OwedSilence* owed = dynamic_cast<OwedSilence*>(speaker);
    if (!inner || !owed) return inner;
    return new SettledConsole(*inner, *owed);
}

}  // namespace platform
