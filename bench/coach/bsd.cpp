// The coach against the BSD backgammon's computer (/usr/games/backgammon, Debian's bsdgames),
// driven through a pseudo-terminal: the coach plays red, the program's computer white.
//
//     coach-bsd [--weights FILE] [--games N] [--seed N] [--jobs N] [--program FILE]
//               [--log FILE] [--everything] [--mismatches N]
//
// That program rolls the dice of both sides itself, from one stream that its own choices also
// draw on, so the duplicate games of coach-bench (one sequence of rolls played from both seats)
// cannot be had: these are independent games, and the interval is over games.  Game k is seeded
// from --seed and k (bsdseed.cpp), so that a run can be played again.  The coach never doubles
// and takes every double of the computer; each game is scored cubeless for the coach (1 a
// single game, 2 a gammon, 3 a backgammon, the cube's value ignored), so that the figure stands
// beside coach-bench's.
//
// Nothing the program prints is taken on trust.  The board is followed here from the moves
// alone, and every board the program prints (it prints one before each turn) must be that
// board; each stone's move of its computer must be one that a die of its roll allows, and the
// turn is counted when it is not a legal play of the whole roll (the computer does not always
// play what the rules make it); every play of the coach must be accepted as typed; a turn the
// program passes must have no play; its score must be the cube times our count of the game.
// A game where any of these fails is not scored: its transcript goes to the log (--log), and
// after more than --mismatches of them the benchmark stops.
#include <pty.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "coach/evaluator.h"
#include "coach/moves.h"
#include "coach/train/netfile.h"
#include "coach/train/rng.h"

namespace {

using namespace coach;

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "coach-bsd: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: coach-bsd [--weights FILE] [--games N] [--seed N] [--jobs N] [--program FILE]\n"
                 "                 [--log FILE] [--everything] [--mismatches N]\n");
    std::exit(2);
}

netpair load(const std::string& path) {
    netpair n;
    std::string error;
    if (!readnetfile(path, n, error)) usage(error);
    return n;
}

// The program's output did not match the game followed here (a mismatch), or the program
// could not be driven at all (a breakdown: it stopped answering, or ended unexpectedly).
struct mismatch : std::runtime_error {
    using runtime_error::runtime_error;
};
struct breakdown : std::runtime_error {
    using runtime_error::runtime_error;
};

// One run of the program in its own pseudo-terminal, from its start to the end of one game.
class session {
public:
    enum prompt { cont, roll, move, dbl, over };

    // seed: the game's dice, through the preloaded srandom of bsdseed.cpp.
    session(const std::string& program, const std::string& preload, unsigned seed) {
        std::string env[] = {"TERM=dumb", "PATH=/usr/bin:/bin", "LD_PRELOAD=" + preload,
                             "COACH_BSD_SEED=" + std::to_string(seed)};
        struct winsize ws = {};
        ws.ws_row = 50;
        ws.ws_col = 100;
        pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
        if (pid_ < 0) throw breakdown("forkpty failed");
        if (pid_ == 0) {
            // A dumb terminal: the program prints the board rather than drawing it.  -r: the
            // player (the coach) is red; -pb: the board before every turn.
            char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-r"),
                                  const_cast<char*>("-pb"), nullptr};
            char* const envp[] = {env[0].data(), env[1].data(), env[2].data(), env[3].data(), nullptr};
            execve(program.c_str(), argv, envp);
            _exit(127);
        }
    }
    ~session() {
        if (fd_ >= 0) close(fd_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // The output up to the next question the program asks, into text; which question it is.
    prompt next(std::string& text) {
        for (;;) {
            int quiet = 0;
            prompt p;
            if (recognise(p, quiet)) {
                // A prompt that could also begin a longer line is one only once the program
                // has said nothing more for a moment.
                if (quiet == 0 || !wait(quiet)) {
                    text = pending_;
                    pending_.clear();
                    return p;
                }
            }
            if (!wait(10000)) throw breakdown("the program said nothing for 10 s");
        }
    }

    void send(const std::string& keys) {
        transcript += "[" + keys + "]";
        const char* p = keys.data();
        size_t left = keys.size();
        while (left) {
            ssize_t n = write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw breakdown("the program stopped reading");
            p += n;
            left -= static_cast<size_t>(n);
        }
    }

    std::string transcript;  // all of the program's output, and the keys sent in brackets

private:
    // Reads what comes within ms milliseconds; false when nothing did.
    bool wait(int ms) {
        struct pollfd pfd = {fd_, POLLIN, 0};
        int r = poll(&pfd, 1, ms);
        if (r < 0 && errno == EINTR) return true;
        if (r <= 0) return false;
        char buf[8192];
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) {
            // The program ended (EIO on the master once the child has gone).
            if (!ended_) {
                ended_ = true;
                return true;
            }
            throw breakdown("the program ended");
        }
        transcript.append(buf, static_cast<size_t>(n));
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] != '\r') pending_ += buf[i];
        if (pending_.find("ld.so") != std::string::npos) throw breakdown("the seed's library did not load: " + pending_);
        return true;
    }

    bool endswith(const std::string& tail) const {
        size_t e = pending_.find_last_not_of(' ');
        if (e == std::string::npos) return false;
        return e + 1 >= tail.size() && pending_.compare(e + 1 - tail.size(), tail.size(), tail) == 0;
    }

    bool recognise(prompt& p, int& quiet) const {
        quiet = 0;
        if (ended_) return p = over, true;
        if (endswith("-->")) return p = cont, true;
        if (endswith("Move:")) return p = move, true;
        if (endswith("accept?")) return p = dbl, true;
        if (endswith("play again?")) return p = over, true;
        if (endswith("\nRed") || pending_ == "Red") return p = roll, quiet = 10, true;
        return false;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool ended_ = false;
    std::string pending_;
};

// The program's numbering: red (the coach, side[0] here) moves from 1 to 24 and bears off
// past 24, white (the computer, side[1]) from 24 to 1; each side's bar and off as its own.
int redpoint(int bsd) { return 25 - bsd; }  // red's own number of a point of the program

// A board as the program prints it: 13 to 24 along the top, 12 to 1 along the bottom, up to
// five stones a point from the edge inwards (more beside them), the bar in the middle column.
// rows: those below the top rule that begin with an edge '|' (a blank row, the numbers, five
// rows, BAR, five rows, the numbers, the bottom rule).  The stones off, right of the board, are
// not read: white's come out garbled, now and then on lines of their own, and they follow from
// the rest.
board parseboard(const std::vector<std::string>& rows) {
    if (rows.size() != 15) throw mismatch("a board of " + std::to_string(rows.size()) + " rows");
    auto column = [](int point) {  // of the program's point 1 to 24, in a row
        int k = point <= 12 ? 12 - point : point - 13;  // 0 to 11 from the left
        return k < 6 ? 2 + 4 * k : 30 + 4 * (k - 6);
    };
    board b;
    // A point's stones past five go on in the columns beside its own ("ww" in the edge row is
    // six).
    auto count = [&](size_t row, int col, int point, bool bar) {
        const std::string& s = rows[row];
        for (int x = col - 1; x <= col + 1; ++x) {
            char c = x < static_cast<int>(s.size()) ? s[static_cast<size_t>(x)] : ' ';
            if (c == ' ') continue;
            if (c == 'r') {
                ++b.side[0][bar ? BAR : redpoint(point)];
            } else if (c == 'w') {
                ++b.side[1][bar ? BAR : point];
            } else {
                throw mismatch("an unknown mark '" + std::string(1, c) + "' on a board: " + s);
            }
        }
    };
    if (rows[1].compare(0, 3, "|13") != 0 || rows[7].find("BAR") == std::string::npos ||
        rows[13].compare(0, 3, "|12") != 0)
        throw mismatch("a board not as expected");
    for (size_t r = 0; r < 5; ++r) {
        for (int p = 13; p <= 24; ++p) count(2 + r, column(p), p, false);
        for (int p = 1; p <= 12; ++p) count(8 + r, column(p), p, false);
        count(2 + r, 26, 0, true);
        count(8 + r, 26, 0, true);
    }
    return b;
}

// Board equality on the places the program prints (not the stones off, which it does not).
bool sameprinted(const board& a, const board& b) {
    for (int s = 0; s < 2; ++s)
        for (int i = 1; i <= 25; ++i)
            if (a.side[s][i] != b.side[s][i]) return false;
    return true;
}

std::string show(const board& b) {
    std::string s = "red (point:stones, own numbering)";
    for (int side = 0; side < 2; ++side) {
        if (side) s += "; white";
        for (int i = 25; i >= 0; --i)
            if (b.side[side][i]) {
                s += ' ';
                s += std::to_string(i);
                s += ':';
                s += std::to_string(b.side[side][i]);
            }
    }
    return s;
}

// A place in one of the program's moves for white: b the bar, h (home) off.
int whiteplace(const std::string& t) {
    if (t == "b" || t == "B") return BAR;
    if (t == "h" || t == "H") return OFF;
    int v = std::atoi(t.c_str());
    if (v < 0 || v > 25 || t.find_first_not_of("0123456789") != std::string::npos)
        throw mismatch("a place that is none: " + t);
    return v;
}

// One stone of side[0] from `from` to `to` with one of the dice, each die once: true, b moved
// on (a blot there hit) and the die used, when the standard rules allow that single move.
bool onestep(board& b, int from, int to, std::vector<int>& dice) {
    auto& me = b.side[0];
    auto& op = b.side[1];
    if (from < 1 || from > BAR || to < OFF || to >= from || !me[from]) return false;
    if (me[BAR] && from != BAR) return false;
    if (to != OFF && op[25 - to] >= 2) return false;
    auto die = dice.end();
    if (to != OFF) {
        die = std::find(dice.begin(), dice.end(), from - to);
    } else {
        for (int i = 7; i <= BAR; ++i)
            if (me[i]) return false;
        die = std::find(dice.begin(), dice.end(), from);
        bool higher = false;
        for (int i = from + 1; i <= 6; ++i) higher = higher || me[i];
        // A larger die only for the rearmost stone; the smallest such.
        if (die == dice.end() && !higher) {
            for (auto d = dice.begin(); d != dice.end(); ++d)
                if (*d > from && (die == dice.end() || *d < *die)) die = d;
        }
    }
    if (die == dice.end()) return false;
    dice.erase(die);
    --me[from];
    ++me[to];
    if (to != OFF && op[25 - to] == 1) {
        op[25 - to] = 0;
        ++op[BAR];
    }
    return true;
}

// The coach's play as the program reads it: each stone's move "from-to", in the order played.
std::string typed(const play& p) {
    std::string s;
    for (int i = 0; i < p.count; ++i) {
        auto place = [](int own) {
            if (own == BAR) return std::string("b");
            if (own == OFF) return std::string("h");
            return std::to_string(25 - own);
        };
        if (i) s += ",";
        s += place(p.steps[i].from) + "-" + place(p.steps[i].to);
    }
    return s;
}

// The plays of exactly n stones' moves with the dice (each die once, each move one the rules
// allow on its own) from b, for a roll where the program counts the dice that must be played
// otherwise than the rules.  That happens at the last stones off: for the last stone on the
// 2 point it refuses 2/1 1/off with 6-1 ("can only make 1 move") but wants it with 1-2 ("must
// make 2 moves"), and for the last on the 5 point with 4-2 it allows one die only.
void countedplays(const board& b, const std::vector<int>& dice, int n, play& sofar, std::vector<play>& out) {
    if (sofar.count == n) {
        sofar.after = b;
        out.push_back(sofar);
        return;
    }
    for (int from = BAR; from >= 1; --from) {
        if (!b.side[0][from]) continue;
        for (size_t k = 0; k < dice.size(); ++k) {
            if (k && dice[k] == dice[k - 1]) continue;
            board next = b;
            std::vector<int> left = dice;
            int to = std::max(OFF, from - dice[k]);
            if (!onestep(next, from, to, left)) continue;
            sofar.steps[sofar.count++] = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), false};
            countedplays(next, left, n, sofar, out);
            --sofar.count;
        }
    }
}

struct tally {
    long games = 0;          // scored
    long points = 0, pointsq = 0;
    long wins = 0, won[4] = {}, lost[4] = {};
    long doubles = 0;        // the computer's, all taken
    long boards = 0;         // printed boards checked
    long cpuchoices = 0;     // computer's moves checked where it had a choice
    long cpumoves = 0;       // all of its turns, passes included
    long ourmoves = 0;       // the coach's plays typed and accepted
    long passes = 0;         // turns of either side with no play
    long retyped = 0;        // plays typed again with the program's count of the dice
    long cpuunlisted = 0;    // computer's turns that the standard rules do not allow
    std::string remarks;     // of one game: those turns, for the log
    long mismatches = 0;     // games not scored because the program and this one disagreed
    long breakdowns = 0;     // games not scored because the program could not be driven
    void add(const tally& o) {
        games += o.games, points += o.points, pointsq += o.pointsq, wins += o.wins;
        for (int i = 0; i < 4; ++i) won[i] += o.won[i], lost[i] += o.lost[i];
        doubles += o.doubles, boards += o.boards, cpuchoices += o.cpuchoices, cpumoves += o.cpumoves;
        ourmoves += o.ourmoves, passes += o.passes, retyped += o.retyped, cpuunlisted += o.cpuunlisted;
        mismatches += o.mismatches, breakdowns += o.breakdowns;
    }
};

// One game against the program; its cubeless points for the coach, the counts into t.
int playgame(const std::string& program, const std::string& preload, unsigned seed, const evaluator& ev, tally& t,
             std::string& transcript) {
    session s(program, preload, seed);
    board cur = startboard();  // side[0] red, the coach
    std::vector<play> plays;
    int d1 = 0, d2 = 0;        // red's roll, once seen and not yet played
    bool typedmove = false;    // a play of ours was typed and awaits the program's answer
    board before;              // the board before that play
    int roll[2] = {};          // its dice
    bool retyped = false;      // a second play of the roll was typed
    static const std::regex dicecount(R"(Red (?:must|can only) make (\d) moves?)");
    static const std::regex opening(R"(^Red rolls a (\d)\.  White rolls a (\d)\.  (Red|White) starts\.)");
    // "Red rolls 5 6." comes as " rolls 5 6." after the roll's prompt "Red".
    static const std::regex redroll(R"(^(?:Red's roll: +|Red rolls | rolls )(\d) (\d)\b)");
    static const std::regex whitemove(R"(^White rolls (\d) (\d) and moves (.*)\.$)");
    static const std::regex wins(R"(\b(Red|White) wins (\d+) points?\.)");
    bool announced = false;
    static const std::regex whitepass(R"(^White rolls (\d) (\d)\b)");
    auto fail = [](const std::string& why) { return mismatch(why); };  // the transcript kept below
    try {
        for (;;) {
            std::string text;
            session::prompt p = s.next(text);
            std::vector<std::string> lines;
            {
                std::stringstream ss(text);
                for (std::string l; std::getline(ss, l);) lines.push_back(l);
            }
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& l = lines[i];
                std::smatch m;
                if (typedmove && l.find("Error") != std::string::npos)
                    throw fail("the program refused the coach's move: " + l);
                if (l.compare(0, 5, "_____") == 0 && l.size() > 40) {
                    // The board's rows, each begun by its edge; a line that is not one is
                    // a stray of white's stones off (see parseboard).
                    std::vector<std::string> rows;
                    size_t j = i + 1;
                    for (; j < lines.size(); ++j) {
                        if (lines[j].empty() || lines[j][0] != '|') continue;
                        rows.push_back(lines[j]);
                        if (lines[j].compare(0, 4, "|___") == 0) break;
                    }
                    board printed = parseboard(rows);
                    ++t.boards;
                    if (!sameprinted(printed, cur))
                        throw fail("the printed board is " + show(printed) + ", not " + show(cur));
                    i = j;
                } else if (std::regex_search(l, m, opening)) {
                    if (m[3] == "Red") d1 = std::stoi(m[1]), d2 = std::stoi(m[2]);
                } else if (std::regex_search(l, m, whitemove) || std::regex_search(l, m, whitepass)) {
                    if (d1) {
                        // Red's roll was passed over: it must have had no play.
                        legalplays(cur, d1, d2, plays);
                        if (plays[0].count) throw fail("the program passed red's roll with a play");
                        ++t.passes;
                        d1 = d2 = 0;
                    }
                    if (typedmove) ++t.ourmoves;
                    typedmove = false;
                    ++t.cpumoves;
                    int w1 = std::stoi(m[1]), w2 = std::stoi(m[2]);
                    board b = swapped(cur);
                    legalplays(b, w1, w2, plays);
                    board after = b;
                    std::string moves = m.size() > 3 ? std::string(m[3]) : "";
                    static const std::regex step(R"(([0-9bBhH]+)-([0-9bBhH]+))");
                    int steps = 0;
                    std::vector<int> dice = w1 == w2 ? std::vector<int>(4, w1) : std::vector<int>{w1, w2};
                    for (auto it = std::sregex_iterator(moves.begin(), moves.end(), step);
                         it != std::sregex_iterator(); ++it, ++steps) {
                        int from = whiteplace((*it)[1]), to = whiteplace((*it)[2]);
                        if (!onestep(after, from, to, dice)) throw fail("the computer's move cannot be made: " + l);
                    }
                    if (steps == 0 && std::regex_search(l, m, whitemove))
                        throw fail("a move of the computer not understood: " + l);
                    // Each stone's move is one that a die of the roll allows (else the line was
                    // misread, or the board is wrong); but the program's computer does not always
                    // play what the roll must play: it may play the smaller die where only the
                    // larger can be, or leave a die unplayed.  Such a turn stands, and is counted.
                    bool listed = false;
                    for (const play& q : plays) listed = listed || q.after == after;
                    if (!listed) {
                        ++t.cpuunlisted;
                        t.remarks += "not a play of the standard rules: " + l + " in " + show(cur) + "\n";
                    }
                    if (plays.size() > 1) ++t.cpuchoices;
                    if (!steps) ++t.passes;
                    cur = swapped(after);
                } else if (std::regex_search(l, m, redroll)) {
                    d1 = std::stoi(m[1]), d2 = std::stoi(m[2]);
                } else if (l.find("White doubles") != std::string::npos) {
                    ++t.doubles;
                } else if (std::regex_search(l, m, wins)) {
                    // The program's own score: the cube (every double taken) times 1, 2 or 3.
                    if (!gameover(cur)) throw fail("the program ends a game that goes on: " + l);
                    int pts = result(cur);
                    if ((m[1] == "Red") != (winner(cur) == 0) || std::stoi(m[2]) != (pts << t.doubles))
                        throw fail("the program scores the game otherwise: " + l + " (" + std::to_string(pts) +
                                   " for " + (winner(cur) == 0 ? "red" : "white") + " at a cube of " +
                                   std::to_string(1 << t.doubles) + ")");
                    announced = true;
                }
            }
            if (p == session::over || announced) break;
            if (p == session::cont) {
                s.send("\n");
            } else if (p == session::roll) {
                s.send(" ");  // the coach never doubles
            } else if (p == session::dbl) {
                s.send("y");
            } else if (p == session::move) {
                if (typedmove) {
                    // Refused: at most once a turn, the coach's best play of as many dice as
                    // the program counts, when there is one.
                    std::smatch c;
                    if (retyped || !std::regex_search(text, c, dicecount))
                        throw fail("the program refused the coach's move: " + text);
                    std::vector<int> dice = roll[0] == roll[1] ? std::vector<int>(4, roll[0])
                                                               : std::vector<int>{std::max(roll[0], roll[1]), std::min(roll[0], roll[1])};
                    play sofar;
                    plays.clear();
                    countedplays(before, dice, std::stoi(c[1]), sofar, plays);
                    if (plays.empty()) throw fail("the program wants a play that the roll does not have: " + text);
                    const play& other = plays[static_cast<size_t>(ev.best(plays))];
                    cur = other.after;
                    s.send(typed(other) + "\n");
                    retyped = true;
                    d1 = d2 = 0;  // the roll as the program asked for it again
                    ++t.retyped;
                    t.remarks += "typed again as the program counts the dice: " + typed(other) + " for " +
                                 std::to_string(roll[0]) + std::to_string(roll[1]) + " in " + show(before) + "\n";
                    continue;
                }
                if (!d1) throw fail("the program asks for a move before a roll was seen");
                legalplays(cur, d1, d2, plays);
                if (!plays[0].count) throw fail("the program asks for a move of a roll that has none");
                const play& best = plays[static_cast<size_t>(ev.best(plays))];
                before = cur;
                roll[0] = d1, roll[1] = d2;
                cur = best.after;
                s.send(typed(best) + "\n");
                typedmove = true;
                retyped = false;
                d1 = d2 = 0;
            }
        }
    } catch (const mismatch&) {
        transcript = s.transcript;
        throw;
    } catch (const breakdown&) {
        transcript = s.transcript;
        throw;
    }
    if (!gameover(cur)) {
        transcript = s.transcript;
        throw mismatch("the program ended the game early: " + show(cur));
    }
    if (!announced) {
        transcript = s.transcript;
        throw mismatch("the program did not say who won");
    }
    if (typedmove) ++t.ourmoves;
    transcript = s.transcript;
    int pts = result(cur);
    return winner(cur) == 0 ? pts : -pts;
}

}  // namespace

int main(int argc, char** argv) {
    std::string weights = "coach/weights.bin", program = "/usr/games/backgammon", logfile = "coach-bsd.log";
    std::string preload = DORVALE_BSDSEED;
    long games = 2000, maxmismatches = 5;
    std::uint64_t seed = 7;
    int jobs = 3;
    bool everything = false;  // every game's transcript into the log, not only the failures
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage("no value after " + a);
            return argv[++i];
        };
        if (a == "--weights") weights = value();
        else if (a == "--games") games = std::atol(value().c_str());
        else if (a == "--jobs") jobs = std::atoi(value().c_str());
        else if (a == "--program") program = value();
        else if (a == "--log") logfile = value();
        else if (a == "--everything") everything = true;
        else if (a == "--seed") seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--mismatches") maxmismatches = std::atol(value().c_str());
        else usage("unknown option " + a);
    }
    if (games < 1) usage("--games must be at least 1");
    if (jobs < 1) usage("--jobs must be at least 1");
    if (access(preload.c_str(), R_OK) != 0) usage("no " + preload + " (build the target bsdseed)");
    if (access(program.c_str(), X_OK) != 0) usage(program + " cannot be run (install the Debian package bsdgames)");
    std::signal(SIGPIPE, SIG_IGN);
    evaluator ours(load(weights));

    std::atomic<long> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    tally all;
    std::ofstream log;
    auto note = [&](long k, const char* what, const std::string& why, const std::string& transcript, bool loud) {
        std::lock_guard<std::mutex> g(lock);
        if (!log.is_open()) log.open(logfile);
        log << "game " << k << ": " << what << ": " << why << "\n" << transcript << "\n\n";
        log.flush();
        if (loud) std::fprintf(stderr, "coach-bsd: game %ld not scored, %s: %s\n", k, what, why.c_str());
    };
    auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        for (long k; !stop && (k = next.fetch_add(1)) < games;) {
            tally t;
            std::string transcript;
            try {
                rng r(seed, static_cast<std::uint64_t>(k));
                int pts = playgame(program, preload, static_cast<unsigned>(r.next() >> 32), ours, t, transcript);
                if (everything) note(k, "scored", std::to_string(pts), t.remarks + transcript, false);
                else if (!t.remarks.empty()) note(k, "scored", std::to_string(pts), t.remarks, false);
                t.games = 1;
                t.points = pts;
                t.pointsq = pts * pts;
                t.wins = pts > 0;
                (pts > 0 ? t.won : t.lost)[std::abs(pts)] = 1;
            } catch (const mismatch& e) {
                t = tally{};
                t.mismatches = 1;
                note(k, "mismatch", e.what(), transcript, true);
            } catch (const breakdown& e) {
                t = tally{};
                t.breakdowns = 1;
                note(k, "breakdown", e.what(), transcript, true);
            }
            std::lock_guard<std::mutex> g(lock);
            all.add(t);
            if (all.mismatches + all.breakdowns > maxmismatches) stop = true;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long n = all.games;
    double mean = n ? static_cast<double>(all.points) / n : 0;
    double var = n > 1 ? (all.pointsq - n * mean * mean) / (n - 1) : 0;
    double half = n ? 1.96 * std::sqrt(std::max(0.0, var) / n) : 0;
    auto pct = [&](long x) { return n ? 100.0 * x / n : 0.0; };
    std::fprintf(stderr,
                 "coach-bsd: %s against %s, %ld independent games scored cubeless\n"
                 "  points per game %+.3f +- %.3f (95%%), wins %.1f%%\n"
                 "  won: %.1f%% single, %.1f%% gammon, %.1f%% backgammon; lost: %.1f%% single, %.1f%% gammon, "
                 "%.1f%% backgammon\n"
                 "  the computer doubled %ld times (all taken)\n"
                 "  checked: %ld printed boards, %ld of the computer's turns (%ld with a choice; %ld played otherwise\n"
                 "  than the standard rules allow, let stand), %ld of the "
                 "coach's plays accepted (%ld of them typed again with the program's count of the dice),\n"
                 "  %ld passes\n"
                 "  not scored: %ld games of a mismatch, %ld of a breakdown (see %s)\n"
                 "  %.0f s with %d jobs\n",
                 weights.c_str(), program.c_str(), n, mean, half, pct(all.wins), pct(all.won[1]), pct(all.won[2]),
                 pct(all.won[3]), pct(all.lost[1]), pct(all.lost[2]), pct(all.lost[3]), all.doubles, all.boards,
                 all.cpumoves, all.cpuchoices, all.cpuunlisted, all.ourmoves, all.retyped, all.passes, all.mismatches,
                 all.breakdowns, logfile.c_str(), secs, jobs);
    return stop ? 1 : 0;
}
