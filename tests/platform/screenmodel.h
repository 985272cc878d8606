// A small terminal emulator for the tests: the sequences the renderer sends to xterm, xterm-8
// and vt100 (cursor motions, SGR, clear, cursor on and off, autowrap), UTF-8, a pending wrap
// after the last column, and a line feed that scrolls at the last row with the new row in the
// current background, as xterm and tmux do.  Anything else is parsed and ignored, as a real
// terminal would.
// It answers the one question the tests ask: does the terminal show the wanted cells?
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/renderer.h"

namespace screenmodel {

// Turns a stream of output bytes into a grid of cells that a test can compare with the screen it
// wanted. Bytes fed in pass one at a time through a small state machine: printable characters are
// put at the cursor in the current pen, and finished CSI sequences move the cursor, erase, or
// change the pen and modes. The comparison then works out the expected cell for each wanted
// character and attribute and reports the first difference. Grid, cursor, pen and half-read
// sequences persist between calls, so bytes must arrive in the order they were sent, but may be
// split anywhere.
struct cell {
    char32_t ch = ' ';
    int fg = -1, bg = -1;
    bool bold = false, blink = false, under = false, rev = false;
    bool operator==(const cell&) const = default;
};

class terminal {
public:
    static constexpr int COLS = platform::SCREENCOLS;
    // A terminal of 24 rows shows the rows of the wanted cells above the last.
    explicit terminal(int rows = platform::SCREENROWS) : height(rows) {}
    int height;
    std::vector<cell> cells = std::vector<cell>(height * COLS);
    int row = 0, col = 0;
    bool cursor = true;

    void feed(const std::string& bytes) {
        for (unsigned char c : bytes) byte(c);
    }

    // The first cell (as "row,col: what") where the terminal does not show `want`, or "".
    std::string differs(const platform::rendercaps& caps, const platform::wantedscreen& want) const {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < COLS; ++c) {
                int i = r * COLS + c;
                cell expect = expected(caps, want.cells[i * 2], want.cells[i * 2 + 1]);
                if (!(cells[i] == expect))
                    return std::to_string(r) + "," + std::to_string(c) + ": shows U+" +
                           hex(cells[i].ch) + " fg " + std::to_string(cells[i].fg) + " bg " +
                           std::to_string(cells[i].bg) + ", wanted U+" + hex(expect.ch) + " fg " +
                           std::to_string(expect.fg) + " bg " + std::to_string(expect.bg);
            }
        if (!caps.civis.empty()) {
            if (!want.cursor && cursor) return "the cursor shows";
            if (want.cursor && want.cursornow && (!cursor || row != want.row || col != want.col))
                return "the cursor is not shown at " + std::to_string(want.row) + "," +
                       std::to_string(want.col);
        }
        return "";
    }

    static cell expected(const platform::rendercaps& caps, std::uint8_t ch, std::uint8_t attr) {
        cell e;
        e.ch = decoded(caps.glyph[ch]);
        platform::look l = platform::lookof(attr, caps.pal);
        e.fg = l.fg;
        e.bg = l.bg;
        e.bold = l.modes & platform::MODEBOLD;
        e.blink = l.modes & platform::MODEBLINK;
        e.under = l.modes & platform::MODEUNDER;
        e.rev = l.modes & platform::MODEREV;
        return e;
    }

    // The text of a row, for messages.
    std::string text(int r) const {
        // One character per cell, so an index in the string is a column number.
        std::string t;
        for (int c = 0; c < COLS; ++c) {
            char32_t ch = cells[r * COLS + c].ch;
            t += ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return t;
    }

private:
    enum { GROUND, ESCAPE, CSI, CHARSET } state = GROUND;
    std::string params;
    // With wrapnext set, col still names the last column: the wrap happens only when another
    // character comes.
    bool wrapnext = false, autowrap = true;
    cell pen;
    // The code point being gathered from UTF-8, and how many continuation bytes it still needs.
    char32_t u = 0;
    int more = 0;

    static std::string hex(char32_t c) {
        char b[16];
        std::snprintf(b, sizeof b, "%04X", static_cast<unsigned>(c));
        return b;
    }

    // Takes glyphs of one to three bytes; another length gives U+FFFD. The bytes E2 96 93 give
    // 0x2000 | 0x580 | 0x13, which is U+2593.
    static char32_t decoded(const std::string& g) {
        auto b = [&](std::size_t i) { return static_cast<unsigned char>(g[i]); };
        if (g.size() == 1) return b(0);
        if (g.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        if (g.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        return 0xFFFD;
    }

    void byte(unsigned char c) {
        if (more > 0 && (c & 0xC0) != 0x80) {
            more = 0;
            put(0xFFFD);  // a broken character, then the byte read afresh
        }
        if (more > 0) {
            u = (u << 6) | (c & 0x3F);
            if (--more == 0) put(u);
            return;
        }
        // Tested before the state, so an ESC inside an unfinished sequence drops that sequence and
        // starts a new one.
        if (c == 0x1B) {
            state = ESCAPE;
            return;
        }
        switch (state) {
        case ESCAPE:
            if (c == '[') {
                state = CSI;
                params.clear();
            } else if (c == '(' || c == ')') {
                state = CHARSET;
            } else {
                state = GROUND;  // ESC = and ESC > (the keypad) and the like
            }
            return;
        // Swallows the byte naming the character set, which would otherwise be printed as a
        // letter.
        case CHARSET: state = GROUND; return;
        case CSI:
            // Bytes in this range end the sequence; digits, semicolons and the ? of private modes
            // lie below it and are collected.
            if (c >= 0x40 && c <= 0x7E) {
                state = GROUND;
                csi(static_cast<char>(c));
            } else {
                params += static_cast<char>(c);
            }
            return;
        case GROUND: break;
        }
        if (c == '\r') {
            col = 0;
            wrapnext = false;
        } else if (c == '\n') {
            linefeed();
            wrapnext = false;
        } else if (c == '\b') {
            if (col > 0) --col;
            wrapnext = false;
        } else if (c < 0x20 || c == 0x7F) {
            // SI, SO, BEL: nothing to show
        } else if (c < 0x80) {
            put(c);
        } else if ((c & 0xE0) == 0xC0) {
            u = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            u = c & 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            u = c & 0x07;
            more = 3;
        } else {
            put(0xFFFD);
        }
    }

    void put(char32_t ch) {
        if (wrapnext && autowrap) {
            col = 0;
            if (row < height - 1) ++row;  // a scroll would be a fault the comparison shows
            wrapnext = false;
        }
        cell c = pen;
        c.ch = ch;
        cells[row * COLS + col] = c;
        if (col == COLS - 1)
            wrapnext = true;
        else
            ++col;
    }

    void linefeed() {
        if (row < height - 1) {
            ++row;
            return;
        }
        cells.erase(cells.begin(), cells.begin() + COLS);
        cells.insert(cells.end(), COLS, blank());
    }

    // An omitted number becomes -1, so "1;;5" gives 1, -1, 5. The result has at least one entry
    // even for empty parameters, which the erase case relies on when it reads p[0].
    std::vector<int> numbers() const {
        std::vector<int> v;
        int n = 0;
        bool any = false;
        for (char c : params) {
            if (c >= '0' && c <= '9') {
                n = n * 10 + (c - '0');
                any = true;
            } else if (c == ';') {
                v.push_back(any ? n : -1);
                n = 0;
                any = false;
            }
        }
        v.push_back(any ? n : -1);
        return v;
    }

    void csi(char final) {
        std::vector<int> p = numbers();
        auto arg = [&](std::size_t i, int dflt) { return i < p.size() && p[i] > 0 ? p[i] : dflt; };
        bool priv = !params.empty() && params[0] == '?';
        wrapnext = wrapnext && (final == 'm' || final == 'h' || final == 'l');
        switch (final) {
        case 'H':
            row = clamp(arg(0, 1) - 1, height);
            col = clamp(arg(1, 1) - 1, COLS);
            break;
        case 'G': col = clamp(arg(0, 1) - 1, COLS); break;
        case 'A': row = clamp(row - arg(0, 1), height); break;
        case 'C': col = clamp(col + arg(0, 1), COLS); break;
        case 'D': col = clamp(col - arg(0, 1), COLS); break;
        case 'J': {
            int from = (p[0] == 2) ? 0 : row * COLS + col;
            for (int i = from; i < height * COLS; ++i) cells[i] = blank();
            break;
        }
        case 'm': sgr(p); break;
        case 'h':
        case 'l':
            if (priv) {
                for (int m : numbers()) {
                    if (m == 25) cursor = final == 'h';
                    if (m == 7) autowrap = final == 'h';
                }
            }
            break;
        default: break;
        }
    }

    // The foreground stays at -1. The comparison looks at it even for a space, so an erased cell
    // does not pass for a space wanted in a numbered foreground.
    cell blank() const {
        cell c;
        c.bg = pen.bg;  // erased in the current background, as xterm does
        return c;
    }

    // n is exclusive: with 80 columns, 80 becomes 79.
    static int clamp(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

    // Codes apply from left to right onto the pen, so a reset wipes only what came before it. An
    // omitted code counts as 0, which makes a bare "ESC [ m" a reset.
    void sgr(const std::vector<int>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            int n = p[i] < 0 ? 0 : p[i];
            if (n == 0) pen = cell{};
            else if (n == 1) pen.bold = true;
            else if (n == 4) pen.under = true;
            else if (n == 5) pen.blink = true;
            else if (n == 7) pen.rev = true;
            else if (n >= 30 && n <= 37) pen.fg = n - 30;
            else if (n == 39) pen.fg = -1;
            else if (n >= 40 && n <= 47) pen.bg = n - 40;
            else if (n == 49) pen.bg = -1;
            else if (n >= 90 && n <= 97) pen.fg = n - 90 + 8;
            else if (n >= 100 && n <= 107) pen.bg = n - 100 + 8;
            else if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (n == 38 ? pen.fg : pen.bg) = p[i + 2];
                // Skips the two numbers just used; otherwise 38;5;4 would also switch on blink and
                // underline.
                i += 2;
            }
        }
    }
};

}  // namespace screenmodel
