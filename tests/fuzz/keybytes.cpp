/*
 * Runs one byte string through three key decoders built from the same table and locale, and
 * returns the first rule that breaks as text. One decoder gets the bytes at once, one gets them
 * singly, and one has its escape delay expire after each byte. checkevents() drains a decoder into
 * a list of readable strings, so two runs can be compared by event. The decoders are static and
 * outlive a call, so their state has to be cleared before new bytes go in.
 */
#include "fuzz/keybytes.h"

#include <memory>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/termdata.h"

namespace fuzz {

namespace {

using platform::keyevent;

std::string describe(const keyevent& e) {
    switch (e.kind) {
    case keyevent::KEY: return "key " + std::to_string(e.key);
    case keyevent::INTERRUPT: return "interrupt";
    case keyevent::SUSPEND: return "suspend";
    case keyevent::MOUSE:
        return "mouse " + std::to_string(e.mouse.row) + "," + std::to_string(e.mouse.col) + " b" +
               std::to_string(e.mouse.button) + (e.mouse.press ? " press" : " release");
    }
    return "?";
}

// Takes events until the decoder has none left. The list must come in empty, because its final
// size is held against the byte count.
std::string checkevents(platform::keydecoder& d, std::size_t bytes, std::vector<std::string>& all) {
    keyevent e;
    while (d.next(e)) {
        if (e.kind == keyevent::KEY) {
            // The EXTENDED bit is masked off first, so an extended key is judged by its code
            // alone, 0 to 255.
            int k = e.key & ~platform::EXTENDED;
            if (e.key < 0 || k > 255) return "a key outside the DOS codes: " + std::to_string(e.key);
        }
        if (e.kind == keyevent::MOUSE && (e.mouse.row < 0 || e.mouse.col < 0 || e.mouse.button < 0))
            return "a mouse event off the screen: " + describe(e);
        all.push_back(describe(e));
    }
    if (all.size() > bytes) return std::to_string(all.size()) + " events from " + std::to_string(bytes) + " bytes";
    return "";
}

}  // namespace

std::string checkkeybytes(const std::uint8_t* data, std::size_t size) {
    // The selector byte data[0] is read below, so an empty input has to leave here.
    if (size == 0) return "";
    // Three decoders for each table and locale, made once: building a table is the slow part.
    struct decoders {
        platform::keydecoder whole, single, hurried;
    };
    static const std::vector<std::unique_ptr<decoders>> sets = [] {
        // The list starts with one empty table, which covers a terminal without bindings. The
        // UTF-8 sets fill the first half of the vector, the others the second.
        std::vector<std::vector<platform::keybinding>> tables{{}};
        for (const auto& term : terminals::all())
            tables.push_back(platform::keytable(terminals::keycaps(term.name)));
        std::vector<std::unique_ptr<decoders>> v;
        for (bool utf8 : {true, false})
            for (const auto& t : tables)
                v.push_back(std::make_unique<decoders>(decoders{{t, utf8}, {t, utf8}, {t, utf8}}));
        return v;
    }();
    decoders& set = *sets[data[0] % sets.size()];
    platform::keydecoder& whole = set.whole;
    platform::keydecoder& single = set.single;
    platform::keydecoder& hurried = set.hurried;
    whole.clear();
    single.clear();
    hurried.clear();
    const std::uint8_t* bytes = data + 1;
    std::size_t n = size - 1;

    std::vector<std::string> a, b, c;
    whole.feed(bytes, n);
    whole.expire();
    if (whole.waiting()) return "fed whole: still waiting after the delay";
    std::string why = checkevents(whole, n, a);
    if (!why.empty()) return "fed whole: " + why;
    for (std::size_t i = 0; i < n; ++i) {
        single.feed(bytes[i]);
        hurried.feed(bytes[i]);
        hurried.expire();
        if (hurried.waiting()) return "still waiting after the delay";
    }
    single.expire();
    if (single.waiting()) return "byte by byte: still waiting after the delay";
    why = checkevents(single, n, b);
    if (!why.empty()) return "byte by byte: " + why;
    why = checkevents(hurried, n, c);
    if (!why.empty()) return "with the delay after each byte: " + why;
    // The third list, c, is left out: a delay that runs out inside an escape sequence may rightly
    // split it into other events.
    if (a != b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return "fed whole and byte by byte differ at event " + std::to_string(i) + ": " +
               (i < a.size() ? a[i] : "nothing") + " against " + (i < b.size() ? b[i] : "nothing");
    }
    return "";
}

}  // namespace fuzz
