/*
 * Lets the player edit the first four entries of attrtable in a box drawn with those same entries,
 * so that each change shows at once. attrscreen sets the screen aside, then runbox plays an
 * animation, shows the help and repeats drawbox, getkey and editkey until Esc. Ctrl-C, noticed in
 * the key waits, leaves by an exception that attrscreen catches. Either way out, the saved screen
 * is recoloured from the old values to the present ones before it is put back.
 */
#include "slat/attrscreen.h"

#include <cstdint>

#include "platform/platform.h"
#include "slat/keyboard.h"
#include "slat/markup.h"
#include "slat/screen.h"
#include "slat/video.h"

namespace slat {

int attrdup = 0;

namespace {

// A keypause is this many keyboard tests spread over this many milliseconds: long enough to
// see each step of the animation, and it ends at once when a key comes.
constexpr int PAUSETESTS = 380;
constexpr int PAUSEMS = 30;

constexpr int BOXLEFT = 32, BOXTOP = 8, BOXRIGHT = 46, BOXBOTTOM = 13;

const char* const SAMPLES[4] = {"^0Normal    ^\xED", "^1Bold      ^\xED",
                                "^2Emphasis  ^\xED", "^3Attention!^\xED"};

// Ctrl-C on this screen undoes the visit.
struct attrcancel {};

void oninterrupt() { throw attrcancel{}; }

struct visit {
    int row = 0;
    bool background = false;
    int glyph = '?';
    int lastkey = 0;
};

void drawbox(int r, int glyph) {
    // Wipes the strip left of the samples, or the arrows drawn around the previous row would stay;
    // the samples are simply written over.
    setwindow(BOXLEFT, BOXTOP, BOXLEFT + 3, BOXBOTTOM);
    writetext("^\xED");
    clearwindow();
    setwindow(BOXLEFT, BOXTOP, BOXRIGHT, BOXBOTTOM);
    for (int i = 0; i < 4; ++i) {
        cursorto(4, i + 1);
        writetext(SAMPLES[i]);
    }
    cursorto(1, r);
    writechar(0x18);
    cursorto(2, r + 1);
    writechar(0x1A);
    cursorto(1, r + 2);
    writechar(0x19);
    cursorto(0, r + 1);
    writechar(0x1B);
    cursorto(1, r + 1);
    writef("^\xEA%c^\xED", glyph);
}

void opening() {
    static const int first[4] = {'?', 'A', 'N', 'Y'};
    static const int second[4] = {'K', 'E', 'Y', 0x13};
    for (int sweep = 0;; ++sweep) {
        const int* glyphs = sweep % 2 == 0 ? first : second;
        for (int r = 0; r < 4; ++r) {
            drawbox(r, glyphs[r]);
            keypause();
        }
        // A waiting key makes keypause return at once, so the sweep finishes quickly; flushkeys
        // then drops the key, which is not taken as a command.
        if (keywaiting()) break;
    }
    flushkeys();
}

void helpbox(visit& v) {
    const char* word = videomode == platform::MODEMONO ? "re" : v.background ? "ob" : "in";
    writetext("^\xED");
    clearwindow();
    writetext("^\xEA" "F10^\xED  help\n");
    writef("^\xEA%c%c%c%c^\xED select\n", 0x1B, 0x18, 0x19, 0x1A);
    writetext("^\xEA" "F1^\xED   bright\n");
    writetext("^\xEA" "F2^\xED   blink\n");
    writef("^\xEA" "F9^\xED   %sverse\n", word);
    writetext("^\xEA" "ESC^\xED  done!");
    for (int i = 0; i < 20; ++i) keypause();
    // A key cuts the pauses short and is read here. runbox tests it for Esc alone, so another key
    // just closes the help.
    v.lastkey = keywaiting() ? getkey(noidle) : '?';
    clearwindow();
}

// Keeps bright (0x08) and blink (0x80) and turns the rest from reverse to underline to normal:
// 0x78 gives 0x09, then 0x0F, then 0x78 again. Both arrows go this way round.
std::uint8_t monocycle(std::uint8_t e) {
    std::uint8_t kept = e & 0x88;
    switch (e & 0x07) {
    case 0: return kept | 0x01;  // underline
    case 1: return kept | 0x07;  // normal
    default: return kept | 0x70; // reverse
    }
}

std::uint8_t colourstep(std::uint8_t e, bool background, int step) {
    if (background) {
        // The mask drops the blink bit that the shift brought along and wraps at both ends: 0x07
        // stepped by -1 becomes 0x77.
        int bg = ((e >> 4) + step) & 0x07;
        return static_cast<std::uint8_t>((e & 0x8F) | (bg << 4));
    }
    int fg = (e + step) & 0x07;
    return static_cast<std::uint8_t>((e & 0xF8) | fg);
}

void editkey(visit& v) {
    bool mono = videomode == platform::MODEMONO;
    std::uint8_t& e = attrtable[v.row];
    switch (v.lastkey) {
    // Adding 3 modulo 4 steps up without going negative: row 0 leads to row 3.
    case KEYUP: v.row = (v.row + 3) % 4; break;
    case KEYDOWN: v.row = (v.row + 1) % 4; break;
    case KEYF1: e ^= 0x08; break;
    case KEYF2: e ^= 0x80; break;
    case KEYF9:
        if (mono)
            e = (e & 0x07) ? (e & 0x88) | 0x70 : (e & 0x88) | 0x07;
        else
            v.background = !v.background;
        v.glyph = v.background ? 'b' : '?';
        break;
    case KEYLEFT: e = mono ? monocycle(e) : colourstep(e, v.background, -1); break;
    case KEYRIGHT: e = mono ? monocycle(e) : colourstep(e, v.background, +1); break;
    case KEYF10: helpbox(v); break;
    default: break;
    }
}

void runbox() {
    writetext("^\xED");
    framewindow(BOXLEFT, BOXTOP, BOXRIGHT, BOXBOTTOM);
    opening();
    visit v;
    helpbox(v);
    while (v.lastkey != KEYESC) {
        drawbox(v.row, v.glyph);
        v.lastkey = getkey(noidle);
        editkey(v);
    }
}

}  // namespace

void keypause() {
    platform::Console& con = platform::console();
    for (int i = 0; i < PAUSETESTS; ++i) {
        if (keywaiting()) return;
        // Spread the sleeps evenly over the tests: PAUSEMS of them in all.
        if ((i + 1) * PAUSEMS / PAUSETESTS != i * PAUSEMS / PAUSETESTS) con.sleepms(1);
    }
}

void attrscreen() {
    attrdup = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (attrtable[i] == attrtable[j]) attrdup = 1;

    std::uint8_t old[4] = {attrtable[0], attrtable[1], attrtable[2], attrtable[3]};
    std::uint8_t old10 = attrtable[10], old13 = attrtable[13];
    attrtable[10] = 0x0F;
    attrtable[13] = 0x07;

    screensave record{};
    std::uint8_t* saved = savescreen(&record);
    cursoroff();

    setinterrupthandler(oninterrupt);
    try {
        runbox();
    } catch (const attrcancel&) {
        // With the old values back, the recolouring below leaves every cell as it was.
        for (int i = 0; i < 4; ++i) attrtable[i] = old[i];
    }
    setinterrupthandler(nullptr);
    flushkeys();

    attrtable[10] = old10;
    attrtable[13] = old13;
    writetext("^0");

    for (int i = 0; i < platform::SCREENBYTES; i += 2) {
        for (int k = 0; k < 4; ++k) {
            // The first match must end the search: a cell changed from 0x07 to 0x0F could
            // otherwise match an old entry of 0x0F and change again. Of two equal old entries, the
            // lower decides.
            if (saved[i + 1] == old[k]) {
                saved[i + 1] = attrtable[k];
                break;
            }
        }
    }
    restorescreen(saved, &record);
}

}  // namespace slat
