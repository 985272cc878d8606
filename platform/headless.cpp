#include "platform/headless.h"

#include <cstring>

namespace platform {

Headless::Headless(int startmode) : bufferedconsole(startmode) {}

void Headless::key(int code, int polls) {
    // Masked to a byte, then split at 0x80: 0xC8 is queued as the pair 0 and 0x48, while 0x48
    // stays one byte.
    code &= 0xFF;
    if (code >= 0x80)
        script.push_back({Event::Pair, static_cast<std::uint8_t>(code - 0x80), polls});
    else
        script.push_back({Event::Byte, static_cast<std::uint8_t>(code), polls});
}

void Headless::keys(std::string_view bytes, int polls) {
    for (unsigned char c : bytes) key(c, polls);
}

void Headless::interrupt(int polls) { script.push_back({Event::Interrupt, 0, polls}); }

void Headless::lonezero() { script.push_back({Event::LoneZero, 0, 0}); }

void Headless::mouse(const mouseevent& m, int polls) {
    script.push_back({Event::Mouse, 0, polls, m});
}

namespace {
mouseevent pressat(int col, int row, int button) {
    mouseevent m;
    m.col = col;
    m.row = row;
    m.button = button;
    return m;
}
}  // namespace

void Headless::click(int col, int row, int polls, int button) {
    mouseevent m = pressat(col, row, button);
    mouse(m, polls);
    // The release has no delay, but advance() holds it back until the press has been read.
    m.press = false;
    mouse(m);
}

void Headless::wheel(int button, int col, int row, int polls) {
    mouse(pressat(col, row, button), polls);
}

// A cell is two bytes, character then attribute: with 80 columns, column 3 of row 2 has them at
// 326 and 327.
std::uint8_t Headless::ch(int col, int row) const { return buffer[(row * SCREENCOLS + col) * 2]; }

std::uint8_t Headless::attr(int col, int row) const {
    return buffer[(row * SCREENCOLS + col) * 2 + 1];
}

std::string Headless::row(int r) const {
    std::string out;
    for (int c = 0; c < SCREENCOLS; ++c) out += utf8of(cp437unicode(ch(c, r)));
    return out;
}

std::string Headless::text() const {
    std::string out;
    for (int r = 0; r < SCREENROWS; ++r) out += row(r) + "\n";
    return out;
}

// Moves the next scripted event towards the keyboard; an interrupt is noticed on the way.
void Headless::advance() {
    // Nothing moves while earlier input is unread, so a later event's delay starts to count only
    // after that.
    while (ready.empty() && !script.empty()) {
        Event& e = script.front();
        if (e.delay > 0) return;
        Event now = e;
        script.pop_front();
        switch (now.kind) {
        case Event::Byte: ready.byte(now.code); break;
        case Event::Pair: ready.extended(now.code); break;
        case Event::LoneZero: ready.byte(0); break;
        case Event::Mouse: ready.mouse(now.mouse); break;
        case Event::Interrupt: interruptflag = true; return;
        }
    }
}

bool Headless::keyready() {
    advance();
    if (!ready.empty()) return true;
    // A pending interrupt answers false without using up a poll of the next event.
    if (interruptflag) return false;
    ++idlepolls;
    if (script.empty()) {
        // A status test may find nothing (flushkeys, a pause); only a program that goes on
        // polling for a key that will never come has run past its script.
        if (++emptypolls > EMPTYPOLLLIMIT) throw ScriptExhausted();
        return false;
    }
    emptypolls = 0;
    // advance() left this event because its delay is above zero. With a delay of 2, two tests fail
    // and the third finds it.
    --script.front().delay;
    return false;
}

int Headless::readkey() {
    advance();
    if (ready.mousefirst()) throw MouseFirst();
    int b = ready.readkey();
    // A key still waiting out its idle polls counts as absent here too.
    if (b < 0) throw ScriptExhausted();
    return b;
}

bool Headless::readmouse(mouseevent& m) {
    advance();
    return ready.readmouse(m);
}

long Headless::waitforkey(long) {
    advance();
    // Returns at once without moving the clock; a delayed event is left for keyready() to count
    // down.
    if (ready.empty() && !interruptflag && script.empty()) throw ScriptExhausted();
    return 0;
}

bool Headless::interrupted() {
    advance();
    bool was = interruptflag;
    interruptflag = false;
    return was;
}

long long Headless::clockms() { return nowms; }

void Headless::sleepms(long ms) {
    if (ms > 0) nowms += ms;
}

void Headless::bell() { ++bells; }

void Headless::shutdown() { wasshutdown = true; }

void Headless::setpitch(unsigned hz) { pitch = hz; }

void Headless::speakeron() { speaking = true; }

void Headless::speakeroff() { speaking = false; }

void Headless::toneloop(unsigned count) {
    tones.push_back({speaking ? pitch : 0u, count});
    // Widened before multiplying to keep large counts from wrapping; the division drops part
    // milliseconds, so 2999 microseconds add 2.
    nowms += static_cast<long long>(count) * TONECOUNTUS / 1000;
}

}  // namespace platform
