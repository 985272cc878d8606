#include "platform/browser.h"

#include <climits>

#include "platform/xtermjs.h"

namespace platform::web {

namespace {
// A sleep that begins this soon after the last one ended makes up for how late that one woke:
// a browser holds short timers back to 4 ms, and the attribute screen's animation sleeps a
// millisecond at a time.
constexpr double SLEEPSLACKMS = 20;
}  // namespace

Browser::Browser(Page& p, long countus)
    : page(p),
      caps(xtermjs::renderercaps()),
      decoder(keytable(xtermjs::keycaps()), true),
      wave(SAMPLERATE, SQUAREAMPLITUDE, countus > 0 ? countus : TONECOUNTUS) {}

long Browser::pagesink::put(const char* data, std::size_t n) {
    // What was scheduled to sound before this change is heard before it is seen.
    owner.settle();
    owner.page.write(std::string(data, n));
    return static_cast<long>(n);
}

void Browser::show(bool cursornow) {
    if (!up) return;
    // The whole page is the program's screen, the question at the start included, so the
    // reports go on with the first thing shown and stay on until the program is done.
    if (clicks && !reporting) {
        screen.send(MOUSEON, sink);
        reporting = true;
    }
    wantedscreen want{buffer, cursorrow, cursorcol, (cursorstart & 0x20) == 0, cursornow};
    screen.update(caps, want, sink);
}

// The notes scheduled since the last time handed to the page as one run of samples (a chirp's
// notes are a few milliseconds each, far below a timer's grain), and their time waited out.
void Browser::settle() {
    if (!pending.empty()) {
        bool sounds = false;
        for (const Note& n : pending) sounds = sounds || n.hz != 0;
        if (sounds && page.audible()) {
            samples.clear();
            for (const Note& n : pending) wave.render(n, samples);
            if (!samples.empty())
                page.play(samples.data(), samples.size(), wave.samplerate(),
                          notes - static_cast<long>(pending.size()),
                          static_cast<long>(pending.size()));
        }
        pending.clear();
    }
    double left = soundend - page.nowms();
    if (left > 0) page.sleep(left);
}

void Browser::toneloop(unsigned count) {
    if (pending.empty()) {
        double now = page.nowms();
        batchstart = soundend > now ? soundend : now;
        batchsamples = 0;
    }
    // Silent (speaker off, or no audio yet) or not, the notes are those of the calls alone and
    // take the same time, so the game keeps its rhythm whenever the sound starts.
    Note n = wave.nextcount(on ? pitch : 0, count);
    pending.push_back(n);
    ++notes;
    batchsamples += n.samples;
    soundend = batchstart + static_cast<double>(batchsamples) * 1000.0 / wave.samplerate();
}

void Browser::pump() {
    for (;;) {
        std::string in = page.input();
        if (in.empty()) break;
        decoder.feed(reinterpret_cast<const std::uint8_t*>(in.data()), in.size());
        // The terminal sends a key's sequence whole: an ESC left at the end is the Esc key.
        decoder.expire();
    }
    keyevent e;
    while (decoder.next(e)) {
        switch (e.kind) {
        case keyevent::KEY: {
            int code = (e.key & EXTENDED) ? 0x80 | (e.key & 0xFF) : e.key & 0xFF;
            page.decoded(code);
            queuekey(e.key);
            break;
        }
        case keyevent::INTERRUPT: ++interrupts; break;
        case keyevent::SUSPEND: break;  // a page has no job to stop
        case keyevent::MOUSE:
            if (reporting) queuemouse(e.mouse);
            break;
        }
    }
}

bool Browser::keyready() {
    if (!up) return false;
    settle();
    show(true);
    // Even with keys waiting: what comes while the type-ahead is full is dropped now.
    pump();
    return !ready.empty();
}

long Browser::waitforkey(long maxus) {
    double start = page.nowms();
    if (!up) return 0;
    settle();
    show(true);
    pump();
    if (ready.empty() && interrupts == 0) {
        double ms = maxus < 0 ? -1.0 : static_cast<double>(maxus) / 1000.0;
        page.wait(ms > LONGESTTIMERMS ? -1.0 : ms);
        pump();
    }
    double us = (page.nowms() - start) * 1000.0;
    if (us <= 0) return 0;
    return us >= static_cast<double>(LONG_MAX) ? LONG_MAX : static_cast<long>(us);
}

bool Browser::interrupted() {
    if (!up) return false;
    settle();
    pump();
    if (interrupts == 0) return false;
    --interrupts;
    return true;
}

long long Browser::clockms() {
    settle();
    return page.timeofdayms();
}

void Browser::sleepms(long ms) {
    settle();
    show(true);
    if (ms <= 0) return;
    double now = page.nowms();
    if (now - sleepwoke > SLEEPSLACKMS) sleepowed = 0;
    double want = static_cast<double>(ms) - sleepowed;
    sleepwoke = now;
    if (want <= 0) {
        sleepowed = -want;  // made up already, without a timer
        return;
    }
    page.sleep(want);
    sleepwoke = page.nowms();
    double late = sleepwoke - (now + want);
    sleepowed = late > 0 ? late : 0;
}

void Browser::bell() {
    if (!up) return;
    settle();
    page.write(xtermjs::capabilities().string("bel"));
}

void Browser::shutdown() {
    if (!up) return;
    settle();
    // What the program put back last is what stays in the page; a click on the closing line
    // is none of the program's.
    show(true);
    if (reporting) screen.send(MOUSEOFF, sink);
    reporting = false;
    up = false;
    page.ended();
}

}  // namespace platform::web
