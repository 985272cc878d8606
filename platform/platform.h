// The PC that is not here: a text screen in memory, a keyboard, a clock and a speaker.
// Everything above this header reaches the machine only through these two interfaces;
// nothing of a terminal library, an audio library or a test script shows through them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

constexpr int SCREENCOLS = 80;
constexpr int SCREENROWS = 25;
constexpr int SCREENBYTES = SCREENCOLS * SCREENROWS * 2;  // character byte, then attribute byte

// Video modes as the console library knows them.
constexpr int MODEMONO = 7;    // monochrome adapter: underline, reverse, bright, blink
constexpr int MODECOLOUR = 3;  // colour text 80x25
constexpr int MODEBW = 2;      // black-and-white text 80x25 on a colour adapter

// A mouse report: a button pressed or released, or the pointer moved, over a cell.
struct mouseevent {
    int row = 0, col = 0;  // from 0
    int button = 0;        // 0 left, 1 middle, 2 right, 3 none (a motion); 4-7 the wheel; 8-11 more
    bool press = true;     // false: released
    bool motion = false;
    unsigned mods = 0;     // 1 Shift, 2 Alt, 4 Ctrl
};
constexpr int MOUSELEFT = 0, MOUSEMIDDLE = 1, MOUSERIGHT = 2;
constexpr int WHEELUP = 4, WHEELDOWN = 5;  // one notch each, reported as a press

// Microseconds taken by one pass of the tone loop.  The tables of tones count passes;
// 40 us makes a persona jingle last about a third of a second and a chirp a short click.
constexpr long TONECOUNTUS = 40;

class Console {
public:
    virtual ~Console() = default;

    // Video.  The buffer is SCREENBYTES long, row-major, shown as the screen whenever the
    // program waits (key tests, delays, tones).
    virtual int videomode() = 0;                 // the mode the adapter is in now
    virtual void setvideomode(int mode) = 0;     // blanks the buffer and homes the cursor
    virtual std::uint8_t* videobuffer() = 0;
    virtual void setcursorpos(int row, int col) = 0;
    virtual void setcursortype(int start, int end) = 0;  // a start line with bit 5 set hides it
    virtual void getcursor(int& row, int& col, int& start, int& end) = 0;
    virtual void present() = 0;                  // show the buffer now (before a tone, say)
    // The rows of the buffer the screen shows: all 25, or 24 on a screen one row short, which
    // leaves out a row that carries nothing (platform/screenfit.h).  A screen that fills
    // every row (the pager's) is made a row shorter there.
    virtual int shownrows() { return SCREENROWS; }

    // Keyboard, in the DOS style: an extended key is a 0 byte followed at once by its scan code.
    // Mouse events come in order with the keys: keyready() is true while a key or a mouse
    // event waits; readmouse() takes the oldest input when it is a mouse event, and otherwise
    // takes nothing and answers false (platform/inputqueue.h keeps that order for a backend).
    // A console without a mouse keeps the default.
    virtual bool keyready() = 0;
    virtual int readkey() = 0;                   // one byte of the oldest input, a key
    virtual bool readmouse(mouseevent& m) {
        (void)m;
        return false;
    }
    // Sleeps until a key is ready or maxus microseconds have passed; returns the
    // microseconds that went by.  A negative maxus sets no time limit: the wait ends on a key,
    // the interrupt key or a signal only.  A key wait calls the idle hook in proportion to
    // the time returned.
    virtual long waitforkey(long maxus) = 0;
    // True once for each press of the interrupt key (Ctrl-C) since the last call.
    virtual bool interrupted() = 0;

    // Clock and bell.
    virtual long long clockms() = 0;             // time of day; whole seconds are clockms()/1000
    virtual void sleepms(long ms) = 0;
    virtual void bell() = 0;

    // Gives the terminal (modes, cursor, screen) back.  Safe to call more than once.
    virtual void shutdown() = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void setpitch(unsigned hz) = 0;
    virtual void speakeron() = 0;
    virtual void speakeroff() = 0;
    // Waits count passes of the tone loop (count * TONECOUNTUS microseconds); the speaker
    // sounds at the last pitch meanwhile when it is on.
    virtual void toneloop(unsigned count) = 0;
};

// The backends in use.  install() must come before the console library's first call.
Console& console();
Speaker& speaker();
void install(Console* c, Speaker* s);

// Fills a SCREENBYTES buffer with blanks in the normal attribute (grey on black), the state
// of a screen that nothing has been written to.
void blankscreen(std::uint8_t* cells);

// CP437 drawn as Unicode, and a plain-ASCII stand-in for terminals without UTF-8.
char32_t cp437unicode(std::uint8_t byte);
// A character's UTF-8 bytes.
std::string utf8of(char32_t u);
char cp437ascii(std::uint8_t byte);

}  // namespace platform
