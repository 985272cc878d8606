#include "platform/renderer.h"

#include <cstring>
#include <vector>

#include "platform/tparm.h"

namespace platform {

namespace {

// "ESC [ digits m" and nothing else: two of these can be sent as one.
bool plainsgr(const std::string& s) {
    if (s.size() < 4 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return false;
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
    return true;
}

// One update being built: the bytes so far and the terminal's state they leave behind.
class painter {
public:
    painter(const rendercaps& c, const shownscreen& s, const wantedscreen& w)
        : cap(c), st(s), want(w) {}

    rendered run();

private:
    const rendercaps& cap;
    shownscreen st;
    const wantedscreen& want;
    std::string out;

    look lookat(int cell) const { return lookof(want.cells[cell * 2 + 1], cap.pal); }
    void emit(const std::string& s) { out += s; }
    std::string expanded(const std::string& s, int a) const {
        return s.empty() ? std::string() : padless(tparm(s, {a}));
    }
    // The rows drawn: on the whole screen those the terminal has (the backend has fitted the
    // buffer into them); inline, the lines below the first scroll the user's screen.
    int rows() const {
        return st.inl || cap.rows >= SCREENROWS || cap.rows < 1 ? SCREENROWS : cap.rows;
    }
    bool corner(int row, int col) const {
        return !st.inl && row == cap.rows - 1 && col == cap.cols - 1 && cap.am && !cap.xenl;
    }
    // What the terminal is sent for a cell's character; false for the corner cell that some
    // terminals cannot take without scrolling.
    bool cellbytes(int row, int col, std::string& bytes) const {
        if (corner(row, col)) return false;
        bytes = cap.glyph[want.cells[(row * SCREENCOLS + col) * 2]];
        return true;
    }
    std::string along(int row, int from, int col, std::string best) const;
    void moveto(int row, int col);
    void inlinemoveto(int row, int col);
    void plainlook();
    void setlook(const look& l);
    void drawcell(int row, int col);
    void showcursor(bool visible);
};

// The cheapest way along a row from column `from` to `col`, or `best` when nothing along the
// row is shorter (and nothing at all when `best` is empty and the row offers no way).
std::string painter::along(int row, int from, int col, std::string best) const {
    int d = col - from;
    std::string alt;
    if (d == 1 && !cap.cuf1.empty())
        alt = cap.cuf1;
    else if (d > 0 && !cap.cuf.empty())
        alt = expanded(cap.cuf, d);
    else if (d == -1 && !cap.cub1.empty())
        alt = cap.cub1;
    else if (d < 0 && !cap.cub.empty())
        alt = expanded(cap.cub, -d);
    if (!alt.empty() && (best.empty() || alt.size() < best.size())) best = alt;
    if (!cap.hpa.empty()) {
        std::string h = expanded(cap.hpa, col);
        if (!h.empty() && (best.empty() || h.size() < best.size())) best = h;
    }
    // A short gap of cells already in the current look is cheaper written again.
    if (d > 0 && (best.empty() || d < static_cast<int>(best.size())) && st.lookknown) {
        std::string again, one;
        bool ok = true;
        for (int c = from; c < col && ok; ++c)
            ok = lookat(row * SCREENCOLS + c) == st.termlook && cellbytes(row, c, one) &&
                 (again += one, true);
        if (ok && (best.empty() || again.size() < best.size())) best = again;
    }
    return best;
}

// The shortest way there from where our last output left the cursor.
void painter::moveto(int row, int col) {
    if (st.inl) return inlinemoveto(row, col);
    if (row == st.row && col == st.col) return;
    std::string best;
    if (!cap.cup.empty()) best = padless(tparm(cap.cup, {row, col}));
    if (row == st.row && st.col >= 0) best = along(row, st.col, col, best);
    out += best;
    st.row = row;
    st.col = col;
}

// On the user's own screen only relative motions will do, for nobody knows which of the
// terminal's lines the output began on: down by line feeds (at the last line they scroll,
// as a shell's output does), up by cuu (fitsinline() made sure there is one), and along the
// line from a known column or from a carriage return.
void painter::inlinemoveto(int row, int col) {
    if (row > st.row) {
        // A line feed may scroll, and a new line takes the background in force on many
        // terminals: the user's screen is not to turn blue below the question.
        if (st.lookknown && !(st.termlook == look{})) plainlook();
        out.append(static_cast<std::size_t>(row - st.row), '\n');
        st.row = row;
        if (row + 1 > st.inlinerows) {
            st.inlinerows = row + 1;
            st.lastrowdrawn = false;
        }
    } else if (row < st.row) {
        out += expanded(cap.cuu, st.row - row);
        st.row = row;
    }
    if (col == st.col) return;
    std::string fromhere = st.col >= 0 ? along(row, st.col, col, std::string()) : std::string();
    std::string fromstart = "\r" + (col > 0 ? along(row, 0, col, std::string()) : std::string());
    out += !fromhere.empty() && fromhere.size() <= fromstart.size() ? fromhere : fromstart;
    st.col = col;
}

void painter::plainlook() {
    emit(cap.sgr0);
    st.termlook = look{};
    st.lookknown = true;
}

// Sets what the next cells are drawn in, changing only what differs from the terminal's.
void painter::setlook(const look& l) {
    if (st.lookknown && l == st.termlook) return;
    if (!st.lookknown || (st.termlook.modes & ~l.modes)) plainlook();
    unsigned add = l.modes & ~st.termlook.modes;
    if (add & MODEBOLD) emit(cap.bold);
    if (add & MODEBLINK) emit(cap.blink);
    if (add & MODEUNDER) emit(cap.smul);
    if (add & MODEREV) emit(cap.rev);
    if (cap.pal.colour) {
        std::string f, b;
        if (l.fg != st.termlook.fg) f = expanded(cap.pal.ansi ? cap.setaf : cap.setf, l.fg);
        if (l.bg != st.termlook.bg) b = expanded(cap.pal.ansi ? cap.setab : cap.setb, l.bg);
        if (!f.empty() && !b.empty() && plainsgr(f) && plainsgr(b))
            out += f.substr(0, f.size() - 1) + ";" + b.substr(2);
        else
            out += f + b;
    }
    st.termlook = l;
}

void painter::drawcell(int row, int col) {
    // A terminal that scrolls when its last cell is written gets that cell without the wrap,
    // or not at all.
    bool last = corner(row, col);
    if (last && (cap.rmam.empty() || cap.smam.empty())) return;
    moveto(row, col);
    setlook(lookat(row * SCREENCOLS + col));
    std::uint8_t ch = want.cells[(row * SCREENCOLS + col) * 2];
    if (last) {
        emit(cap.rmam);
        out += cp437ascii(ch);
        emit(cap.smam);
    } else {
        out += cap.glyph[ch];
    }
    if (st.inl) {
        if (row == st.inlinerows - 1) st.lastrowdrawn = true;
        if (col + 1 < cap.cols) {
            ++st.col;
        } else if (cap.am && !cap.xenl) {
            // The terminal has wrapped, and scrolled if this was its last line.
            ++st.row;
            st.col = 0;
            if (st.row + 1 > st.inlinerows) {
                st.inlinerows = st.row + 1;
                st.lastrowdrawn = false;
            }
        } else if (cap.am) {
            // A carriage return settles a wrap that is only pending, on the same line.
            out += '\r';
            st.col = 0;
        }
        return;
    }
    // Past the last column the cursor waits to wrap, and terminals differ on where it is.
    if (col + 1 >= cap.cols || last)
        st.row = st.col = -1;
    else
        ++st.col;
}

void painter::showcursor(bool visible) {
    if (visible) {
        if (st.fullcnormsent && !cap.cnormshort.empty()) {
            out += cap.cnormshort;
        } else {
            emit(cap.cnorm);
            st.fullcnormsent = true;
        }
    } else {
        emit(cap.civis);
    }
    st.visible = visible ? 1 : 0;
}

rendered painter::run() {
    int row = want.row < 0 ? 0 : (want.row >= rows() ? rows() - 1 : want.row);
    int col = want.col < 0 ? 0 : (want.col >= SCREENCOLS ? SCREENCOLS - 1 : want.col);
    if (st.needclear && !st.inl) {
        emit(cap.sgr0);  // cleared cells take the current background on some terminals
        st.termlook = look{};
        st.lookknown = !cap.sgr0.empty();
        emit(cap.clear);
        st.row = st.col = cap.clear.empty() ? -1 : 0;
        st.needclear = false;
    }
    // Hidden first, so that the cursor is not seen running over the cells being drawn.
    if (!want.cursor && st.visible != 0) showcursor(false);
    // The changed cells, those in the terminal's current look first and then one look after
    // another, so that a few scattered changes switch the look as seldom as they can.
    std::vector<int> changed;
    for (int r = 0; r < rows(); ++r) {
        const std::uint8_t* w = want.cells + r * SCREENCOLS * 2;
        std::uint8_t* s = st.cells.data() + r * SCREENCOLS * 2;
        if (st.cellsvalid && std::memcmp(w, s, SCREENCOLS * 2) == 0) continue;
        for (int c = 0; c < SCREENCOLS; ++c)
            if (!st.cellsvalid || w[2 * c] != s[2 * c] || w[2 * c + 1] != s[2 * c + 1])
                changed.push_back(r * SCREENCOLS + c);
        std::memcpy(s, w, SCREENCOLS * 2);
    }
    st.cellsvalid = true;
    if (changed.size() > 200) {
        for (int cell : changed) drawcell(cell / SCREENCOLS, cell % SCREENCOLS);
    } else {
        std::size_t done = 0;
        std::vector<bool> drawn(changed.size(), false);
        while (done < changed.size()) {
            // The look to draw next: the terminal's own if any cell left wants it.
            std::size_t pick = changed.size();
            for (std::size_t k = 0; k < changed.size(); ++k) {
                if (drawn[k]) continue;
                if (pick == changed.size()) pick = k;
                if (st.lookknown && lookat(changed[k]) == st.termlook) {
                    pick = k;
                    break;
                }
            }
            look l = lookat(changed[pick]);
            for (std::size_t k = 0; k < changed.size(); ++k) {
                if (drawn[k] || !(lookat(changed[k]) == l)) continue;
                drawcell(changed[k] / SCREENCOLS, changed[k] % SCREENCOLS);
                drawn[k] = true;
                ++done;
            }
        }
    }
    // Where a hidden cursor stands is nobody's business: it is placed when it shows.
    if (want.cursor && (want.cursornow || st.visible == 1)) {
        moveto(row, col);
        if (st.visible != 1) showcursor(true);
    }
    return {std::move(out), st};
}

}  // namespace

rendercaps loadrendercaps(const capsource& src, bool utf8, const bool onecell[256]) {
    rendercaps c;
    struct {
        std::string* field;
        const char* name;
    } strings[] = {
        {&c.cup, "cup"},     {&c.hpa, "hpa"},     {&c.cuf1, "cuf1"},   {&c.cuf, "cuf"},
        {&c.cub1, "cub1"},   {&c.cub, "cub"},     {&c.cuu, "cuu"},     {&c.civis, "civis"},
        {&c.cnorm, "cnorm"},
        {&c.sgr0, "sgr0"},   {&c.bold, "bold"},   {&c.blink, "blink"}, {&c.smul, "smul"},
        {&c.rev, "rev"},     {&c.setaf, "setaf"}, {&c.setab, "setab"}, {&c.setf, "setf"},
        {&c.setb, "setb"},   {&c.clear, "clear"}, {&c.smam, "smam"},   {&c.rmam, "rmam"},
    };
    for (auto& s : strings) {
        const char* v = src.string(s.name);
        if (!v) continue;
        // Parameterised strings keep their padding until expanded.
        *s.field = std::strchr(v, '%') ? std::string(v) : padless(v);
    }
    c.am = src.flag("am");
    c.xenl = src.flag("xenl");
    // A cnorm of the form "<other cursor modes> <the inverse of civis>" only needs its tail
    // once the rest has been sent: nothing here sets those other modes again.
    if (!c.cnorm.empty() && !c.civis.empty() && c.civis.back() == 'l') {
        std::string on = c.civis;
        on.back() = 'h';
        if (c.cnorm.size() > on.size() &&
            c.cnorm.compare(c.cnorm.size() - on.size(), on.size(), on) == 0)
            c.cnormshort = on;
    }
    int colours = src.number("colors");
    bool ansi = !c.setaf.empty() && !c.setab.empty();
    c.pal.colour = colours >= 8 && (ansi || (!c.setf.empty() && !c.setb.empty()));
    c.pal.ansi = c.pal.colour && !c.setaf.empty();
    c.pal.sixteen = c.pal.colour && colours >= 16 && !c.setaf.empty();
    for (int b = 0; b < 256; ++b) {
        std::uint8_t byte = static_cast<std::uint8_t>(b);
        c.glyph[b] = utf8 && onecell[b] ? utf8of(cp437unicode(byte))
                                        : std::string(1, cp437ascii(byte));
    }
    return c;
}

rendered render(const rendercaps& caps, const shownscreen& shown, const wantedscreen& want) {
    return painter(caps, shown, want).run();
}

shownscreen inlinescreen(const std::uint8_t* cells) {
    shownscreen s;
    std::memcpy(s.cells.data(), cells, SCREENBYTES);
    s.cellsvalid = true;
    s.needclear = false;
    s.inl = true;
    s.row = 0;
    s.col = -1;
    return s;
}

bool fitsinline(const rendercaps& caps, const shownscreen& shown, const wantedscreen& want) {
    if (!shown.inl || !shown.cellsvalid || shown.needclear) return false;
    int cursorrow = want.row < 0 ? 0 : (want.row >= SCREENROWS ? SCREENROWS - 1 : want.row);
    int reach = want.reach > shown.inlinerows - 1 ? want.reach : shown.inlinerows - 1;
    auto allowed = [&](int r) { return r <= reach || r == cursorrow; };
    int lowest = shown.row;
    auto need = [&](int r) { lowest = r < lowest ? r : lowest; };
    bool any = false;
    for (int r = 0; r < SCREENROWS; ++r) {
        const std::size_t at = static_cast<std::size_t>(r) * SCREENCOLS * 2;
        if (std::memcmp(want.cells + at, shown.cells.data() + at, SCREENCOLS * 2) == 0) continue;
        if (!allowed(r)) return false;
        need(r);
        any = true;
    }
    bool placed = want.cursor && (want.cursornow || shown.visible == 1);
    if (placed) need(cursorrow);
    // Up needs cuu; along a line, a motion forward by any count (back is a carriage return
    // and forward again).
    if (lowest < shown.row && caps.cuu.empty()) return false;
    return !(any || placed) || !caps.cuf.empty() || !caps.hpa.empty();
}

std::string endinline(const rendercaps& caps, const shownscreen& shown) {
    std::string out = caps.sgr0;
    if (!shown.inl) return out;
    int last = shown.inlinerows - 1;
    if (shown.row < last) out.append(static_cast<std::size_t>(last - shown.row), '\n');
    if (shown.lastrowdrawn)
        out += "\r\n";
    else if (shown.col != 0 && (shown.col > 0 || last > 0))
        out += '\r';
    return out;
}

}  // namespace platform
