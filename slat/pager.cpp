#include "slat/pager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "slat/clicks.h"
#include "slat/keyboard.h"
#include "slat/markup.h"
#include "slat/screen.h"
#include "slat/video.h"

namespace slat {

std::size_t pagestackpeak = 0;

namespace {

const char* const WHO = "slat: typeafile";
const char* const PAGEPROMPT = "--PgUp reviews, any key continues, Esc quits--";
constexpr int PAGEPROMPTLEN = 46;
constexpr int BUFBYTES = 256;
constexpr int LINECHARS = 127;  // one read: at most this many characters and the terminator

// Leaves the page driver from any depth: Esc at a page prompt, the interrupt key, a read error.
struct pagerquit {};

void oninterrupt() {
    // Put back before leaving, so a second Ctrl-C at the error prompt is caught as well.
    setinterrupthandler(oninterrupt);
    throw pagerquit{};
}

// The end of the program from inside the pager: the terminal is given back first, or the
// message would vanish with the program's screen.
[[noreturn]] void pagerfatal(const char* text) {
    platform::console().shutdown();
    std::fputs(text, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    std::exit(1);
}

// A click anywhere answers a prompt as a key that means nothing else there; the wheel pages:
// down as any key does, up as PgUp.  At the end there is no page further down, so the wheel
// turned a notch too far leaves the reader where he is.
const char CLICKKEY[] = " ";
const char REVIEWKEY[] = {static_cast<char>(KEYPGUP), '\0'};

std::string pageclick(const mouseevent& m) {
    if (m.button == MOUSELEFT || m.button == WHEELDOWN) return CLICKKEY;
    if (m.button == WHEELUP) return REVIEWKEY;
    return "";
}

std::string endclick(const mouseevent& m) {
    if (m.button == MOUSELEFT) return CLICKKEY;
    if (m.button == WHEELUP) return REVIEWKEY;
    return "";
}

// A key of the reader's, after the keys typed ahead are gone, with clicks meaning what h says.
int promptkey(clickhandler h) {
    flushkeys();
    clickscope scope(std::move(h));
    return getkey(noidle);
}

struct freer {
    void operator()(char* p) const { std::free(p); }
};
struct closer {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Backspace, carriage return and delete would move the cursor if written as they are; a file
// shows every byte as one glyph, so those three are drawn into the cell instead.
void writeglyph(unsigned char c) {
    if (c != 8 && c != 13 && c != 127) {
        writechar(c);
        return;
    }
    int col = curcol, row = currow;
    bool scrolls = col >= winright && row >= winbottom;
    writechar(' ');
    if (scrolls) --row;
    outputcells()[(row * SCREENCOLS + col) * 2] = c;
}

struct pager {
    FILE* file = nullptr;
    char* linebuf = nullptr;
    char* carry = nullptr;
    int fill = 0;
    int W = 0, H = 0;
    int lines = 0;
    bool review = false;
    bool more = true;
    int readerror = 0;  // errno of the failed read
    // The last read stopped inside a line that goes on: the held text then continues that
    // line and is joined to the next read without a blank.
    bool lastcut = false;
    std::vector<off_t> pagestarts;

    void resetpass() {
        lines = 0;
        review = false;
        std::rewind(file);
        linebuf[0] = '\0';
        carry[0] = '\0';
        clearwindow();
    }

    void showline(const char* text) {
        ++lines;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
            writeglyph(*p);
        writechar('\n');
        if (lines < H) return;
        writef("^1%s^", PAGEPROMPT);
        int key = promptkey(pageclick);
        if (key == KEYESC) throw pagerquit{};
        review = key == KEYPGUP || key == '9';
        for (int i = 0; i < PAGEPROMPTLEN; ++i) writechar(8);
        cleareol();
        lines = 0;
    }

    // One line of the file into linebuf; false when it ended without its line end because
    // it was longer than the buffer (the next read goes on with the same line).
    bool readline() {
        // fgets says nothing about how much it read, and a NUL byte in the file would cut the
        // line short; a filling of line feeds behind the data shows where its terminator is.
        std::memset(linebuf, '\n', LINECHARS + 1);
        if (!std::fgets(linebuf, LINECHARS + 1, file)) {
            if (std::ferror(file)) fail();
            linebuf[0] = '\0';
            return false;
        }
        if (std::ferror(file)) fail();
        int n = LINECHARS;
        while (n > 0 && linebuf[n] != '\0') --n;
        for (int i = 0; i < n; ++i)
            if (linebuf[i] == '\0') linebuf[i] = ' ';
        if (n > 0 && linebuf[n - 1] == '\n') {
            linebuf[--n] = '\0';
            if (n > 0 && linebuf[n - 1] == '\r') linebuf[--n] = '\0';
            return true;
        }
        // The last line of a file without a line end is still a whole line.
        if (n < LINECHARS) return true;
        // A line of exactly the buffer's length: its line end comes by itself in the next
        // read and must not be taken for an empty line.
        int next = std::getc(file);
        if (next == EOF) {
            if (std::ferror(file)) fail();
            return true;
        }
        if (next == '\n') {
            if (linebuf[n - 1] == '\r') linebuf[n - 1] = '\0';
            return true;
        }
        if (next == '\r') {
            int after = std::getc(file);
            if (after == '\n') return true;
            if (after == EOF && std::ferror(file)) fail();
            if (after != EOF) std::ungetc(after, file);
            // A lone carriage return belongs to the text; the buffer has room for it.
            linebuf[n] = '\r';
            linebuf[n + 1] = '\0';
            return false;
        }
        std::ungetc(next, file);
        return false;
    }

    [[noreturn]] void fail() {
        readerror = errno;
        throw pagerquit{};
    }

    void formatstep() {
        std::size_t clen = std::strlen(carry);
        if (clen >= static_cast<std::size_t>(W)) {
            std::strcpy(linebuf, carry);
            carry[0] = '\0';
        } else {
            bool haveline = true;
            if (std::feof(file)) {
                if (clen == 0) {
                    more = false;
                    return;
                }
                linebuf[0] = '\0';
                haveline = false;
            }
            bool carrycut = lastcut;
            if (haveline) lastcut = !readline();
            if (fill && carry[0]) {
                if (!linebuf[0]) {
                    showline(carry);
                    if (review) return;
                    showline(linebuf);
                    carry[0] = '\0';
                    return;
                }
                if (!carrycut) {
                    char last = carry[clen - 1];
                    if (last != ' ') {
                        carry[clen++] = ' ';
                        if (last == '.' || last == '!' || last == '?') carry[clen++] = ' ';
                        carry[clen] = '\0';
                    }
                }
                std::size_t llen = std::strlen(linebuf);
                std::memmove(linebuf + clen, linebuf, llen + 1);
                std::memcpy(linebuf, carry, clen);
                carry[0] = '\0';
            }
        }
        breakline();
        showline(linebuf);
        linebuf[0] = '\0';
        if (!fill && carry[0]) {
            showline(carry);
            carry[0] = '\0';
        }
    }

    void breakline() {
        std::size_t len = std::strlen(linebuf);
        std::size_t w = static_cast<std::size_t>(W);
        if (len <= w) return;
        if (linebuf[w] == ' ') {
            std::size_t rest = w;
            while (linebuf[rest] == ' ') ++rest;
            std::strcpy(carry, linebuf + rest);
            linebuf[w] = '\0';
            return;
        }
        for (std::size_t p = w - 1; p >= 1; --p) {
            if (linebuf[p] == ' ') {
                std::strcpy(carry, linebuf + p + 1);
                linebuf[p + 1] = '\0';
                return;
            }
        }
        std::strcpy(carry, linebuf + w);
        linebuf[w] = '\0';
    }

    void formatpage() {
        do {
            formatstep();
        } while (lines != 0 && more && !review);
        if (more) return;
        writetext("^2 eof ^1 --PgUp reviews, any key quits--^");
        review = promptkey(endclick) == KEYPGUP;
        more = review;
    }

    // The page driver of one pass.  Each page shown forwards pushes the offset it began at;
    // PgUp drops the top entry and shows the page below it again from its start.
    void runpass() {
        pagestarts.clear();
        if (!more) return;
        pagestarts.push_back(ftello(file));
        for (;;) {
            if (pagestarts.size() > pagestackpeak) pagestackpeak = pagestarts.size();
            formatpage();
            if (review) {
                pagestarts.pop_back();
                if (pagestarts.empty()) return;
                resetpass();
                if (fseeko(file, pagestarts.back(), SEEK_SET) != 0) fail();
                continue;
            }
            if (!more) return;
            pagestarts.push_back(ftello(file));
        }
    }
};

// The file for reading, or nullptr with errno set.  Only something that can be sought in is
// paged: a pipe or a terminal would block the screen, and going back needs seeking.
FILE* openfile(const char* path) {
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return nullptr;
    }
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : ESPIPE;
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, "r");
    if (!f) {
        int e = errno;
        ::close(fd);
        errno = e;
    }
    return f;
}

void reporterror(const char* path, int error) {
    jingledrone();
    writef("\n^1%s ERROR: couldn't read %s^\n", WHO, path);
    trackcursor(1);
    const char* prefix = "Might have been: ";
    for (const char* p = prefix; *p; ++p) writechar(static_cast<unsigned char>(*p));
    for (const char* p = std::strerror(error); *p; ++p) writechar(static_cast<unsigned char>(*p));
    trackcursor(0);
    writef("\n^1--any key continues--^");
    promptkey(anyclick(CLICKKEY));
}

}  // namespace

void typeafile(const char* path, int fill, int left, int top, int right, int bottom) {
    if (!path) path = "";
    setinterrupthandler(oninterrupt);
    pagestackpeak = 0;
    screensave record{};
    std::uint8_t* saved = savescreen(&record);
    cursoroff();

    std::unique_ptr<char, freer> linebuf(static_cast<char*>(std::malloc(BUFBYTES)));
    std::unique_ptr<char, freer> carry(static_cast<char*>(std::malloc(BUFBYTES)));
    if (!linebuf || !carry) {
        jingledrone();
        cursoron();
        char text[FORMATBYTES];
        std::snprintf(text, sizeof text, "%s ERROR: not enough k", WHO);
        pagerfatal(text);
    }
    linebuf.get()[0] = carry.get()[0] = '\0';

    // On a screen one row short the frame ends on the last row shown, and a page is a line
    // shorter: the row below, which the frame leaves empty, is the one left out.  (A frame
    // goes round its window, or on the window's own edge at the screen's.)
    int lastrow = platform::console().shownrows() - 1;
    if (lastrow < SCREENROWS - 1 && bottom >= lastrow && top < lastrow - 1) bottom = lastrow - 1;
    framewindow(left, top, right, bottom);
    getwindow(&left, &top, &right, &bottom);
    fullwindow();
    cursorto(left + 1, top - 1);
    // A name too long for the frame's top line is cut rather than run over the corner.
    int room = right - left - 4;
    writef("\xB5^2 %.*s ^\xC6", room > 0 ? room : 0, path);

    setwindow(left + 1, top, right, bottom);
    cursorto(0, 0);
    int W = right - (left + 1);
    int H = bottom - top;
    if (W < PAGEPROMPTLEN || H < 2) {
        jingledrone();
        fullwindow();
        cursoron();
        char text[FORMATBYTES];
        std::snprintf(text, sizeof text, "\n%s ERROR: bad window size: %dx%d?", WHO, W, H);
        pagerfatal(text);
    }

    int error = 0;
    std::unique_ptr<FILE, closer> file(openfile(path));
    if (!file) error = errno;
    if (file) {
        pager p;
        p.file = file.get();
        p.linebuf = linebuf.get();
        p.carry = carry.get();
        p.fill = fill;
        p.W = W;
        p.H = H;
        try {
            p.more = true;
            do {
                p.resetpass();
                p.runpass();
            } while (p.more);
        } catch (const pagerquit&) {
        }
        if (p.readerror || std::ferror(file.get())) error = p.readerror ? p.readerror : EIO;
        file.reset();
    }
    if (error) {
        try {
            reporterror(path, error);
        } catch (const pagerquit&) {
        }
    }

    linebuf.reset();
    carry.reset();
    restorescreen(saved, &record);
    setinterrupthandler(nullptr);
}

}  // namespace slat
