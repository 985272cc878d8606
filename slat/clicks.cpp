#include "slat/clicks.h"

#include <cstring>
#include <deque>
#include <utility>

#include "slat/screen.h"
#include "slat/video.h"

namespace slat {

namespace {

clickhandler handler;
pickhandler picker;
// What clicks stood for and has not been read yet: keys, or picks (KEYPICK, with its pick).
struct queueditem {
    int key;
    pick picked;
};
std::deque<queueditem> queued;
std::optional<pick> lastpick;   // the pick of the last KEYPICK handed out

bool onscreen(const mouseevent& m) {
    return m.col >= 0 && m.col < SCREENCOLS && m.row >= 0 && m.row < SCREENROWS;
}

void take(const mouseevent& m) {
    if (!m.press || m.motion || !onscreen(m)) return;
    if (picker) {
        if (std::optional<pick> p = picker(m)) queued.push_back({KEYPICK, std::move(*p)});
        return;
    }
    if (!handler) return;
    for (char c : handler(m)) queued.push_back({static_cast<unsigned char>(c), {}});
}

}  // namespace

// Scopes must end in the reverse order of their making, since each holds the handler it displaced.
// Keys already queued outlive the scope.
clickscope::clickscope(clickhandler h) : before(std::move(handler)) { handler = std::move(h); }

clickscope::~clickscope() { handler = std::move(before); }

pickscope::pickscope(pickhandler h) : before(std::move(picker)) { picker = std::move(h); }

pickscope::~pickscope() { picker = std::move(before); }

clickhandler anyclick(std::string keys) {
    return [keys = std::move(keys)](const mouseevent& m) {
        return m.button == MOUSELEFT ? keys : std::string();
    };
}

clickhandler targets(std::vector<target> list) {
    return [list = std::move(list)](const mouseevent& m) {
        if (m.button != MOUSELEFT) return std::string();
        for (const target& t : list)
            if (m.row == t.row && m.col >= t.col && m.col < t.col + t.width) return t.keys;
        return std::string();
    };
}

int shownchar(int col, int row) {
    ensureinitialised();
    return platform::console().videobuffer()[(row * SCREENCOLS + col) * 2];
}

int findshown(int row, int fromcol, const char* text) {
    const int len = static_cast<int>(std::strlen(text));
    if (row < 0 || row >= SCREENROWS || len == 0) return -1;
    for (int col = fromcol < 0 ? 0 : fromcol; col + len <= SCREENCOLS; ++col) {
        int i = 0;
        while (i < len && shownchar(col + i, row) == static_cast<unsigned char>(text[i])) ++i;
        if (i == len) return col;
    }
    return -1;
}

clickhandler choices(int row, int fromcol, std::initializer_list<choice> list) {
    std::vector<target> found;
    int from = fromcol;
    for (const choice& c : list) {
        int col = findshown(row, from, c.shown);
        // A text not found leaves the starting column alone, so the later choices are still looked
        // for from there.
        if (col < 0) continue;
        int width = static_cast<int>(std::strlen(c.shown));
        found.push_back({col, row, width, std::string(1, static_cast<char>(c.key))});
        from = col + width;
    }
    return targets(std::move(found));
}

bool keyarrived() {
    platform::Console& con = platform::console();
    mouseevent m;
    // Stops at the first click that yields keys, leaving later input in the console so that the
    // order is kept.
    while (queued.empty() && con.keyready()) {
        if (!con.readmouse(m)) return true;
        take(m);
    }
    return !queued.empty();
}

int takekey() {
    if (!queued.empty()) {
        queueditem item = std::move(queued.front());
        queued.pop_front();
        if (item.key == KEYPICK) lastpick = std::move(item.picked);
        return item.key;
    }
    platform::Console& con = platform::console();
    int k = con.readkey() & 0xFF;
    if (k == 0 && con.keyready()) {
        mouseevent m;
        // A lone 0 byte with a click behind it: the click's keys follow the 0.
        if (con.readmouse(m))
            take(m);
        else
            k = (con.readkey() & 0xFF) | 0x80;
    }
    return k;
}

bool takepick(pick& p) {
    if (!lastpick) return false;
    p = std::move(*lastpick);
    lastpick.reset();
    return true;
}

void resetclicks() {
    handler = nullptr;
    picker = nullptr;
    queued.clear();
    lastpick.reset();
}

}  // namespace slat
