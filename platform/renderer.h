// The cells of the video buffer turned into the bytes that make a terminal show them, as a
// pure function of the terminal's capabilities, what it shows now and what is wanted.  The
// terminal backend and a browser's terminal share it; neither needs a terminal library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/looks.h"
#include "platform/platform.h"

namespace platform {

// Where the terminal's capabilities come from: terminfo by name, or a fixed set.
class capsource {
public:
    virtual ~capsource() = default;
    virtual const char* string(const char* name) const = 0;  // nullptr when absent
    virtual int number(const char* name) const = 0;          // -1 when absent
    virtual bool flag(const char* name) const = 0;
};

// What the renderer needs of a terminal.  The strings are terminfo's; those without
// parameters have their padding removed already.
struct rendercaps {
    std::string cup, hpa, cuf1, cuf, cub1, cub, cuu, civis, cnorm, sgr0, bold, blink, smul, rev,
        setaf, setab, setf, setb, clear, smam, rmam;
    std::string cnormshort;  // the part of cnorm that undoes civis, when it can stand alone
    bool am = false, xenl = false;
    palette pal;
    std::array<std::string, 256> glyph;  // what is sent for each CP437 byte
    int rows = SCREENROWS, cols = SCREENCOLS;  // the terminal's size now
};

// `onecell[b]`: the locale shows byte b's Unicode glyph in one cell (only asked when utf8).
rendercaps loadrendercaps(const capsource& src, bool utf8, const bool onecell[256]);

// What the terminal shows, as far as our own output tells.
struct shownscreen {
    std::array<std::uint8_t, SCREENBYTES> cells{};
    bool cellsvalid = false;   // false: every cell is drawn at the next update
    bool needclear = true;     // the terminal's screen is not ours: clear before drawing
    bool lookknown = false;    // termlook is what the terminal draws in
    look termlook;
    int row = -1, col = -1;    // the terminal's cursor; -1 not known
    int visible = -1;          // the cursor is shown (1), hidden (0), not known (-1)
    bool fullcnormsent = false;  // the long cnorm has set the cursor's other modes already

    // Inline: the terminal shows the user's own screen, and row 0 of the cells is the line its
    // cursor was on when the program began.  `row` counts from that line (it is always known),
    // and the rows below it are reached by line feeds, which scroll the user's screen at its
    // last line; `col` is the terminal's own column, -1 until a carriage return makes it known.
    bool inl = false;
    int inlinerows = 1;        // rows 0 .. inlinerows-1 have been reached
    bool lastrowdrawn = false;  // something was drawn on row inlinerows-1

    // Someone else wrote to the terminal: nothing of it is known, and it is cleared first.
    void lost() { *this = shownscreen{}; }
};

// The shown state of a terminal whose cursor stands at the start of the user's own output:
// it shows `cells` (what the program's buffer held when it began) as far as the program is
// concerned, and nothing is drawn until a cell differs.
shownscreen inlinescreen(const std::uint8_t* cells);

struct wantedscreen {
    const std::uint8_t* cells;  // SCREENBYTES, row-major, character then attribute
    int row = 0, col = 0;       // the cursor
    bool cursor = true;         // the cursor is to be seen
    bool cursornow = true;      // false: a cursor not shown yet waits for a later update
    int reach = 0;              // inline only: rows 0..reach were reached by the cursor line by
                                // line, so output there is the program's own lines
};

struct rendered {
    std::string bytes;
    shownscreen shown;
};

// Draws what differs.  An inline shown state is drawn inline and stays so: the caller checks
// fitsinline() first and takes the whole screen when it says no.
rendered render(const rendercaps& caps, const shownscreen& shown, const wantedscreen& want);

// Whether an update can be drawn on the user's own screen: every changed row, and the row the
// cursor is to be shown on, is one that the program's cursor went down to line by line (up to
// want.reach) or the row the cursor stands on now; the terminal can move up and along a line.
// A change anywhere else means that a whole screen is being drawn.
bool fitsinline(const rendercaps& caps, const shownscreen& shown, const wantedscreen& want);

// The bytes that end inline output as a shell's line ends: plain attributes, the cursor down
// to the last row reached, and a carriage return and line feed when something was drawn on
// that row (else a carriage return, once the cursor has left the column the shell left it
// in).  For a state that is not inline, only the plain attributes.
std::string endinline(const rendercaps& caps, const shownscreen& shown);

}  // namespace platform
