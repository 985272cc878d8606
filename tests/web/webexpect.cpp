// What the page should show and play for a key script: the whole program (the manual question
// first) on the headless machine, with the keys of the scripts given, until it waits for a key
// the scripts do not have or quits.  Prints, as JSON, the keys (getkey's codes, as the page's
// key decoder should give them), the inputs in order for the browser tests to give (a key's
// code, or a click's [column, row]), the screen as xterm.js should hold it (its rows of
// glyphs, and each cell's look with the page's capabilities), the bells, and the native
// speaker's notes for the tone-loop calls with its samples, run-length coded.
//
//   webexpect [--manual FILE] (SCRIPT.keys | -e 'KEYS')...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell.h"
#include "platform/headless.h"
#include "platform/looks.h"
#include "platform/squarewave.h"
#include "platform/xtermjs.h"
#include "replay/keyscript.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

int usage() {
    std::fprintf(stderr, "usage: webexpect [--manual FILE] (SCRIPT.keys | -e KEYS)...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manual = "dorvale6.doc";
    std::vector<keyscript::Key> keys;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], error;
        bool ok;
        if (a == "--manual" && i + 1 < argc) {
            manual = argv[++i];
            continue;
        }
        if (a == "-e" && i + 1 < argc)
            ok = keyscript::parsetext(argv[++i], "-e", keys, error);
        else if (!a.empty() && a[0] != '-')
            ok = keyscript::parsescript(a, keys, error);
        else
            return usage();
        if (!ok) {
            std::fprintf(stderr, "webexpect: %s\n", error.c_str());
            return 2;
        }
    }

    platform::Headless machine(platform::MODECOLOUR);
    keyscript::give(machine, keys);
    platform::install(&machine, &machine);
    const char* ending = "quit";
    try {
        game::runprogram(1, manual.c_str());
    } catch (const platform::ScriptExhausted&) {
        ending = "waiting for a key";
    }
    platform::install(nullptr, nullptr);

    const platform::palette pal = platform::xtermjs::renderercaps().pal;
    std::string out = "{\n\"ended\": " + quoted(ending) + ",\n\"unread\": " +
                      std::to_string(machine.pending()) + ",\n\"keys\": [";
    const char* comma = "";
    for (const keyscript::Key& k : keys) {
        if (k.code == keyscript::CLICK) continue;
        out += comma + std::to_string(k.code);
        comma = ",";
    }
    out += "],\n\"inputs\": [";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const keyscript::Key& k = keys[i];
        out += i ? "," : "";
        out += k.code == keyscript::CLICK
                   ? "[" + std::to_string(k.col) + "," + std::to_string(k.row) + "]"
                   : std::to_string(k.code);
    }
    out += "],\n\"rows\": [\n";
    for (int r = 0; r < platform::SCREENROWS; ++r)
        out += quoted(machine.row(r)) + (r + 1 < platform::SCREENROWS ? ",\n" : "\n");
    out += "],\n\"cells\": [\n";
    for (int r = 0; r < platform::SCREENROWS; ++r)
        for (int c = 0; c < platform::SCREENCOLS; ++c) {
            platform::look l = platform::lookof(machine.attr(c, r), pal);
            char cell[160];
            std::snprintf(cell, sizeof cell,
                          "{\"fg\":%d,\"bg\":%d,\"bold\":%s,\"blink\":%s,"
                          "\"underline\":%s,\"inverse\":%s}",
                          l.fg, l.bg, l.modes & platform::MODEBOLD ? "true" : "false",
                          l.modes & platform::MODEBLINK ? "true" : "false",
                          l.modes & platform::MODEUNDER ? "true" : "false",
                          l.modes & platform::MODEREV ? "true" : "false");
            out += cell;
            out += r + 1 < platform::SCREENROWS || c + 1 < platform::SCREENCOLS ? ",\n" : "\n";
        }
    out += "],\n\"bells\": " + std::to_string(machine.bells) +
           ",\n\"cursor\": {\"row\": " + std::to_string(machine.cursorrow) +
           ", \"col\": " + std::to_string(machine.cursorcol) +
           ", \"shown\": " + ((machine.cursorstart & 0x20) ? "false" : "true") + "}";
    // The native speaker's notes and samples for the tone-loop calls, from a silent start.
    platform::SquareWave wave;
    std::vector<std::int16_t> samples;
    out += ",\n\"rate\": " + std::to_string(wave.samplerate()) + ",\n\"notes\": [";
    for (std::size_t i = 0; i < machine.tones.size(); ++i) {
        platform::Note n = wave.play(machine.tones[i].hz,
                                     static_cast<long long>(machine.tones[i].count) * wave.toneus(),
                                     samples);
        out += (i ? ",\n" : "\n") + std::string("{\"hz\":") + std::to_string(n.hz) +
               ",\"firstsample\":" + std::to_string(n.firstsample) +
               ",\"samples\":" + std::to_string(n.samples) + ",\"lengthus\":" +
               std::to_string(n.lengthus) + "}";
    }
    out += "],\n\"wave\": [";
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t j = i;
        while (j < samples.size() && samples[j] == samples[i]) ++j;
        out += (i ? "," : "") + std::string("[") + std::to_string(samples[i]) + "," +
               std::to_string(j - i) + "]";
        i = j;
    }
    out += "]\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
