#include "game/saves.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <vector>

#include "display/prompt.h"
#include "model/board.h"
#include "model/matchfile.h"
#include "model/matchplay.h"
#include "opponent/persona.h"
#include "platform/files.h"
#include "slat/slat.h"

namespace game {

const char* const SAVENAME = "session";

namespace {

using model::ME;
using model::YOU;

// The first line: what the file is and the version of its layout.  A layout that changes
// takes the next number; an older program then refuses the file instead of misreading it.
constexpr std::string_view MAGIC = "dorvale session ";
// 2: the coach's setting and its count over the game; a save of 1 reads without them.
constexpr int VERSION = 2;
constexpr std::size_t MAXSAVEBYTES = 4u << 20;
constexpr std::size_t MAXEVENTS = 200000;
constexpr std::size_t MAXRECORDBYTES = 64u << 20;

const char* const EVENTNAMES[] = {"NEWGAME", "ARRANGED", "ROLL", "MOVE", "TAKEBACK", "DOUBLE",
                                  "TAKE", "DROP", "RESIGN", "WIN"};
constexpr int EVENTKINDS = sizeof EVENTNAMES / sizeof EVENTNAMES[0];
static_assert(static_cast<int>(model::eventkind::WIN) == EVENTKINDS - 1);

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The current game's events: from its last set-up (or arrangement) on.
std::size_t gamestart(const model::record& r) {
    for (std::size_t k = r.size(); k > 0; --k)
        if (r[k - 1].kind == model::eventkind::NEWGAME) return k - 1;
    return 0;
}

void addline(std::string& out, const char* name, std::initializer_list<long> values) {
    out += name;
    for (long v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    out += '\n';
}

// A line's words, and its numbers read strictly.
struct line {
    std::vector<std::string_view> words;
    bool number(std::size_t k, long lo, long hi, long& v) const {
        if (k >= words.size()) return false;
        const std::string_view w = words[k];
        auto [end, err] = std::from_chars(w.data(), w.data() + w.size(), v);
        return err == std::errc() && end == w.data() + w.size() && v >= lo && v <= hi;
    }
    template <typename T>
    bool into(std::size_t k, long lo, long hi, T& to) const {
        long v;
        if (!number(k, lo, hi, v)) return false;
        to = static_cast<T>(v);
        return true;
    }
};

line split(std::string_view text) {
    line l;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > at) l.words.push_back(text.substr(at, end - at));
        at = end;
    }
    return l;
}

bool ispowerof2(long v) { return v > 0 && (v & (v - 1)) == 0; }

// A match file's name as the keeper makes them: nothing that could lead out of its folder.
bool plainname(std::string_view n) {
    if (n.empty() || n.size() > 120 || n[0] == '.') return false;
    for (char c : n)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_' || c == '.'))
            return false;
    return true;
}

// Whether the stones are a board of the game: each side at most fifteen, each on its own side
// of the bars and trays.
bool sensibleboard(const model::position& p) {
    int count[3] = {0, 0, 0};
    for (int k = 0; k < model::POINTS; ++k) {
        const model::point& pt = p.board[k];
        if ((pt.stones == 0) != (pt.owner == 0)) return false;
        if (pt.owner == ME && (k == model::YOUBAR || k == model::YOUTRAY)) return false;
        if (pt.owner == YOU && (k == model::MEBAR || k == model::METRAY)) return false;
        count[pt.owner] += pt.stones;
    }
    return count[ME] <= 15 && count[YOU] <= 15;
}

std::string timestamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

std::string savetext(const session& s) {
    std::string out;
    out += MAGIC;
    out += std::to_string(VERSION) + "\n";
    const settings& set = s.set;
    addline(out, "settings",
            {set.persona, set.expert, set.yourdice, set.tone, set.looks.reversed, set.looks.swapped,
             set.looks.altglyphs, set.looks.showpips, set.colourschosen ? 1 : 0, set.colours[0], set.colours[1],
             set.colours[2], set.colours[3], set.coach});
    char tally[64];
    std::snprintf(tally, sizeof tally, "coaching %.17g %d\n", s.coaching.lost, s.coaching.moves);
    out += tally;
    const model::match& m = s.match;
    addline(out, "match",
            {m.cubevalue, m.cubeowner, m.startcube, m.myscore, m.yourscore, m.length, m.crawford ? 1 : 0,
             m.postcrawford ? 1 : 0});
    out += "position " + std::to_string(m.pos.tomove) + " " + std::to_string(m.pos.die1) + " " +
           std::to_string(m.pos.die2);
    // A place's stones as one number: the computer's counted up, the player's down.
    for (const model::point& pt : m.pos.board)
        out += " " + std::to_string(pt.owner == YOU ? -pt.stones : pt.stones);
    out += "\nrandom " + std::to_string(s.random.i) + " " + std::to_string(s.random.j);
    for (unsigned short v : s.random.table) out += " " + std::to_string(v);
    out += "\n";
    addline(out, "play", {static_cast<long>(s.step), s.gameon, s.arranging, s.openingmove});
    const recordstate& r = s.records;
    out += "records " + (r.file.empty() ? std::string("-") : r.file);
    addline(out, "", {r.games, r.persona, r.length, r.myscore, r.yourscore});
    const std::size_t from = gamestart(s.record);
    out += "events " + std::to_string(s.record.size() - from) + "\n";
    for (std::size_t k = from; k < s.record.size(); ++k) {
        const model::event& e = s.record[k];
        out += EVENTNAMES[static_cast<int>(e.kind)];
        addline(out, "", {e.side, e.a, e.b});
    }
    char sum[32];
    std::snprintf(sum, sizeof sum, "end %08x\n", crc32(out));
    return out + sum;
}

std::optional<session> readsave(std::string_view text, std::string& why) {
    if (text.substr(0, MAGIC.size()) != MAGIC) {
        why = text.empty() ? "it is empty" : "it is not a Dorvale save";
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(at));   // no line end: cut short, found below
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    long version = 0;
    if (!split(lines[0].substr(MAGIC.size() - 1)).number(0, 1, 1000000, version)) {
        why = "it is not a Dorvale save";
        return std::nullopt;
    }
    if (version != VERSION && version != 1) {
        why = "it was saved by another version of Dorvale";
        return std::nullopt;
    }
    // The check sum comes last: a file without it was cut short, one where it does not agree
    // was changed.
    const std::string_view last = lines.back();
    if (text.back() != '\n' || last.substr(0, 4) != "end ") {
        why = "it is cut short";
        return std::nullopt;
    }
    const std::size_t body = text.size() - last.size() - 1;
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", crc32(text.substr(0, body)));
    if (last.substr(4) != sum) {
        why = "it is damaged (its check sum does not agree)";
        return std::nullopt;
    }

    session s;
    std::size_t at = 1;
    const auto damaged = [&why](const char* what) {
        why = std::string("it is damaged (") + what + ")";
        return std::nullopt;
    };
    auto next = [&](const char* name) -> std::optional<line> {
        if (at >= lines.size() - 1) return std::nullopt;
        line l = split(lines[at++]);
        if (l.words.empty() || l.words[0] != name) return std::nullopt;
        return l;
    };

    std::optional<line> l = next("settings");
    settings& set = s.set;
    int chosen = 0;
    const std::size_t settingwords = version == 1 ? 14 : 15;
    if (!l || l->words.size() != settingwords ||
        !l->into(1, opponent::NOPERSONA, opponent::personacount - 1, set.persona) ||
        !l->into(2, 0, 1, set.expert) || !l->into(3, 0, 1, set.yourdice) || !l->into(4, 0, 1, set.tone) ||
        !l->into(5, 0, 1, set.looks.reversed) || !l->into(6, 0, 1, set.looks.swapped) ||
        !l->into(7, 0, 1, set.looks.altglyphs) || !l->into(8, 0, 1, set.looks.showpips) || !l->into(9, 0, 1, chosen) ||
        !l->into(10, 0, 255, set.colours[0]) || !l->into(11, 0, 255, set.colours[1]) ||
        !l->into(12, 0, 255, set.colours[2]) || !l->into(13, 0, 255, set.colours[3]))
        return damaged("the settings");
    set.colourschosen = chosen != 0;
    if (version > 1) {
        if (!l->into(14, 0, 1, set.coach)) return damaged("the settings");
        l = next("coaching");
        long moves = 0;
        if (!l || l->words.size() != 3 || !l->number(2, 0, 100000000, moves)) return damaged("the coach's count");
        const std::string lost(l->words[1]);
        char* end = nullptr;
        s.coaching.lost = std::strtod(lost.c_str(), &end);
        // A count of what the moves cost: a number, and not below nothing.
        if (end != lost.c_str() + lost.size() || !(s.coaching.lost >= 0 && s.coaching.lost < 1e12))
            return damaged("the coach's count");
        s.coaching.moves = static_cast<int>(moves);
    }

    l = next("match");
    model::match& m = s.match;
    int crawford = 0, postcrawford = 0;
    constexpr long MAXSCORE = 100000000;
    if (!l || l->words.size() != 9 || !l->into(1, 1, 1L << 30, m.cubevalue) || !ispowerof2(m.cubevalue) ||
        !l->into(2, 0, YOU, m.cubeowner) || !l->into(3, 1, 8, m.startcube) || !ispowerof2(m.startcube) ||
        !l->into(4, 0, MAXSCORE, m.myscore) || !l->into(5, 0, MAXSCORE, m.yourscore) ||
        !l->into(6, 0, model::MATCHMAX, m.length) || !l->into(7, 0, 1, crawford) || !l->into(8, 0, 1, postcrawford))
        return damaged("the cube or the score");
    m.crawford = crawford != 0;
    m.postcrawford = postcrawford != 0;

    l = next("position");
    model::position& pos = m.pos;
    if (!l || l->words.size() != 4 + model::POINTS || !l->into(1, -1, YOU, pos.tomove) ||
        !l->into(2, 0, 6, pos.die1) || !l->into(3, 0, 6, pos.die2))
        return damaged("the position");
    for (int k = 0; k < model::POINTS; ++k) {
        long v;
        if (!l->number(4 + k, -15, 15, v)) return damaged("the position");
        pos.board[k] = {static_cast<short>(v < 0 ? -v : v), static_cast<short>(v > 0 ? ME : v < 0 ? YOU : 0)};
    }
    if (!sensibleboard(pos)) return damaged("the position");

    l = next("random");
    if (!l || l->words.size() != 3 + 55 || !l->into(1, 0, 54, s.random.i) || !l->into(2, 0, 54, s.random.j))
        return damaged("the dice's generator");
    for (int k = 0; k < 55; ++k)
        if (!l->into(3 + k, 0, 65535, s.random.table[k])) return damaged("the dice's generator");

    l = next("play");
    int step = 0;
    if (!l || l->words.size() != 5 || !l->into(1, 0, static_cast<long>(phase::ROLL), step) ||
        !l->into(2, 0, 1, s.gameon) || !l->into(3, 0, 1, s.arranging) || !l->into(4, 0, 1, s.openingmove))
        return damaged("where play stands");
    s.step = static_cast<phase>(step);
    // Play under way needs a side to move, and the dice once they are rolled.
    if (s.step != phase::TOSS &&
        (!s.gameon || (pos.tomove != ME && pos.tomove != YOU) ||
         (s.step == phase::MOVE && (pos.die1 < 1 || pos.die2 < 1))))
        return damaged("where play stands");

    l = next("records");
    recordstate& r = s.records;
    if (!l || l->words.size() != 7 || !l->into(2, 0, 100000000, r.games) ||
        !l->into(3, opponent::NOPERSONA, opponent::personacount - 1, r.persona) ||
        !l->into(4, 0, model::MATCHMAX, r.length) || !l->into(5, 0, MAXSCORE, r.myscore) ||
        !l->into(6, 0, MAXSCORE, r.yourscore))
        return damaged("the records");
    if (l->words[1] != "-") {
        if (!plainname(l->words[1])) return damaged("the records");
        r.file = std::string(l->words[1]);
    }

    l = next("events");
    long count = 0;
    if (!l || l->words.size() != 2 || !l->number(1, 0, MAXEVENTS, count) ||
        at + static_cast<std::size_t>(count) != lines.size() - 1)
        return damaged("the record of the game");
    for (long k = 0; k < count; ++k) {
        const line e = split(lines[at++]);
        int kind = 0;
        while (kind < EVENTKINDS && (e.words.empty() || e.words[0] != EVENTNAMES[kind])) ++kind;
        model::event ev{model::eventkind::NEWGAME};
        if (kind == EVENTKINDS || e.words.size() != 4 || !e.into(1, 0, YOU, ev.side) ||
            !e.into(2, -1, MAXSCORE, ev.a) || !e.into(3, -1, MAXSCORE, ev.b))
            return damaged("the record of the game");
        ev.kind = static_cast<model::eventkind>(kind);
        s.record.push_back(ev);
    }
    return s;
}

bool worthresuming(const session& s) {
    return s.set.persona != opponent::NOPERSONA || s.match.pos.tomove < 0;
}

std::string resumetext(const session& s) {
    const int p = s.set.persona;
    if (p == opponent::NOPERSONA) return "the position you arranged";
    std::string text = std::string("your game against ") + opponent::personas[p].name + " (You " +
                       std::to_string(s.match.yourscore) + ", Me " + std::to_string(s.match.myscore);
    if (s.match.length > 0) text += ", of " + std::to_string(s.match.length);
    return text + ")";
}

filekeeper::filekeeper(std::string statefolder, std::string datafolder)
    : statedir(std::move(statefolder)), datadir(std::move(datafolder)) {}

std::string filekeeper::savepath() const { return statedir + "/" + SAVENAME; }

filekeeper::found filekeeper::load() {
    found f;
    if (statedir.empty()) return f;
    platform::files::sweep(savepath());
    const platform::files::readback r = platform::files::readwhole(savepath(), MAXSAVEBYTES);
    if (r.status == platform::files::readback::MISSING) return f;
    std::string why = r.error;
    if (r.status == platform::files::readback::OK) {
        f.saved = readsave(r.bytes, why);
        if (f.saved) return f;
    }
    std::string moved;
    const platform::files::outcome o =
        platform::files::moveaside(savepath(), "damaged-" + timestamp("%Y%m%d-%H%M%S"), moved);
    if (o.ok) {
        f.notice = "The saved game could not be read (" + why + "); it is kept as " + moved +
                   ", and a new game starts.";
    } else {
        keepoff = true;
        f.notice = "The saved game " + savepath() + " could not be read (" + why + ") nor moved aside (" +
                   o.reason + "): it stays as it is, and this game is not saved.";
    }
    return f;
}

void filekeeper::save(session& s) {
    if (keepoff) return;
    if (statedir.empty()) {
        cannotsave("no home folder to keep it in");
        return;
    }
    // Named before the game ends, so that a run that ends between writing its game and its
    // save comes back to the same file, and writes the game over itself rather than again.
    claimfile(s, s.match.myscore, s.match.yourscore);
    std::string bytes = savetext(s);
    if (bytes == lastwritten) return;
    if (beforewrite) beforewrite(bytes);
    const platform::files::outcome o = platform::files::writewhole(savepath(), bytes);
    if (!o.ok) {
        cannotsave(o.reason);
        return;
    }
    lastwritten = std::move(bytes);
}

void filekeeper::stage(const session& s) {
    if (keepoff || statedir.empty()) return;
    platform::files::stage(savepath(), savetext(s));
}

void filekeeper::claimfile(session& s, int mine, int yours) {
    const int persona = s.set.persona;
    if (persona < 0 || persona >= opponent::personacount || datadir.empty()) return;
    const recordstate& r = s.records;
    if (!r.file.empty() && r.persona == persona && r.length == s.match.length && r.myscore == mine &&
        r.yourscore == yours)
        return;
    // Named for when and against whom, never as a file that is there.
    const std::string stem = timestamp("%Y-%m-%d-%H%M%S") + "-" + opponent::personas[persona].name;
    std::string name = stem + ".mat";
    for (int n = 2; platform::files::readwhole(datadir + "/" + name, 0).status != platform::files::readback::MISSING; ++n)
        name = stem + "-" + std::to_string(n) + ".mat";
    s.records = {name, 0, persona, s.match.length, mine, yours};
}

void filekeeper::gameover(session& s, int mine, int yours) {
    const int persona = s.set.persona;
    if (persona < 0 || persona >= opponent::personacount) return;
    const std::size_t from = gamestart(s.record);
    const model::record game(s.record.begin() + static_cast<long>(from), s.record.end());
    const std::string me = opponent::personas[persona].name;
    // An arranged position is no game of the match file's kind: it is not recorded.
    if (model::gametext(game, 1, me, player, mine, yours).empty()) return;
    if (datadir.empty()) {
        cannotsave("no home folder to keep it in");
        return;
    }
    claimfile(s, mine, yours);
    recordstate& r = s.records;
    const std::string path = datadir + "/" + r.file;
    // The games the file holds before this one, as the session counts them: a game the file
    // has past them was written by a run that ended before its save, and is this one, played
    // again.
    std::string kept = model::matchopening(s.match.length, me, player, timestamp("%Y.%m.%d"), timestamp("%H.%M"));
    int number = 1;
    if (r.games > 0) {
        const platform::files::readback old = platform::files::readwhole(path, MAXRECORDBYTES);
        if (old.status == platform::files::readback::OK) {
            std::string_view opening;
            const std::vector<std::string_view> games = model::splitgames(old.bytes, &opening);
            const std::size_t keep = std::min<std::size_t>(games.size(), static_cast<std::size_t>(r.games));
            kept = std::string(opening);
            for (std::size_t k = 0; k < keep; ++k) kept += std::string(games[k]);
            number = static_cast<int>(keep) + 1;
        }
    }
    const platform::files::outcome o = platform::files::writewhole(path, kept + model::gametext(game, number, me, player, mine, yours));
    if (!o.ok) {
        cannotsave(o.reason);
        return;
    }
    r.games = number;
    r.myscore = s.match.myscore;
    r.yourscore = s.match.yourscore;
}

void filekeeper::cannotsave(const std::string& why) {
    if (told) return;
    told = true;
    // Said over whatever the rows show, which comes back after the pause.
    slat::screensave record{};
    std::uint8_t* saved = slat::savescreen(&record);
    display::message("The game cannot be saved (");
    slat::writef("%.40s); play goes on.", why.c_str());
    slat::delaytenths(30);
    slat::restorescreen(saved, &record);
}

}  // namespace game
