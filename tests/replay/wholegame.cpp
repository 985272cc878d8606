// Writes one whole game twice, as a key script and as the same game with a click wherever a
// click can stand for the keys: the pair of recordings that must end on the same screen, and
// the count of inputs each way of playing needs.
//
//   wholegame SEED KEYS.keys CLICKS.keys
//
// The game runs through the real program on the headless machine, from the command menu to
// the end of the game (the scripts stop there, the last position on the screen), against
// DRAVELIN with typed dice drawn from SEED.  The player moves a stone that hits when one can,
// else the one furthest back; halfway it leaves the game, has the board reversed and plays on.
// Typed dice, the Use dice command, the answer to the computer's double and Esc are typed in
// both scripts: no click stands for them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/looks.h"
#include "display/render.h"
#include "game/menu.h"
#include "game/session.h"
#include "model/board.h"
#include "model/rules.h"
#include "platform/headless.h"
#include "slat/slat.h"

namespace {

using model::NOMOVE;

struct Done {};   // the game is over

// How many of the player's roll prompts come before the one at which the game is left for the
// Reverse command.
constexpr int REVERSEAT = 8;
constexpr int MAXINPUTS = 5000;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string clickat(int col, int row) {
    return "<click " + std::to_string(col) + " " + std::to_string(row) + ">";
}

// Answers every question from the screen and the board as a player would, feeding the keys to
// the program and writing both scripts as it goes.
class Player : public platform::Headless {
public:
    // matchlength 0: one money game; else a whole match of that length, game after game.
    Player(unsigned seed, const game::session& s, int matchlength)
        : Headless(platform::MODECOLOUR), dice(seed), s(s), matchlength(matchlength) {
        if (matchlength) commands.insert(commands.begin(), 'M');
    }

    std::string keysout, clicksout;

    // Asked only when the program waits and nothing is left to read.
    bool keyready() override {
        if (Headless::keyready()) return true;
        if (pending() == 0) answer();
        return Headless::keyready();
    }

private:
    unsigned dice;
    const game::session& s;   // the program's, read as a player reads the board
    int matchlength;
    bool crawforddouble = false;
    int rollprompts = 0;
    bool reversedyet = false;
    std::vector<char> commands = {'U', 'P'};   // the menu's commands still to give
    int inputs = 0;
    bool hometray = false;   // bearing off alternates between the tray and the HOME label

    int die() {
        dice = dice * 1103515245u + 12345u;
        return static_cast<int>((dice >> 16) % 6) + 1;
    }

    // Keys for the program, and the same answer as each script writes it.
    void give(const std::string& keys, const std::string& typed, const std::string& clicked) {
        this->keys(keys);
        keysout += typed + " ";
        clicksout += clicked + " ";
        if (++inputs > MAXINPUTS) throw std::runtime_error("the game does not end");
    }
    void newline() {
        keysout += "\n";
        clicksout += "\n";
    }

    int at(int row, const char* text) {
        int col = slat::findshown(row, 0, text);
        if (col < 0) throw std::runtime_error(std::string("not on the screen: ") + text);
        return col;
    }

    // The click on a point as the player sees it: a cell of its column, two rows in.
    std::string pointclick(int p) {
        const display::place at = display::placeof(s.set.looks, p);
        if (p == model::YOUTRAY) {
            hometray = !hometray;
            if (hometray) return clickat(at.col + 1, 15);
            return clickat(s.set.looks.reversed ? 1 : 76, 11);
        }
        return clickat(at.col + 1, display::nextrow(display::nextrow(at.row)));
    }

    static std::string typedpoint(int p) {
        if (p == model::YOUBAR) return "bar";
        if (p == model::YOUTRAY) return "home";
        return std::to_string(25 - p);
    }

    void move() {
        const model::point* board = s.match.pos.board;
        const model::movetable table = model::computemoves(s.match.pos, s.turn.usedrow);
        int from = NOMOVE, to = NOMOVE;
        for (int p = model::YOUBAR; p <= 24 && from == NOMOVE; ++p)
            for (int r = 0; r < 2; ++r) {
                int t = table.to[r][p];
                if (t != NOMOVE && t <= 24 && board[t].owner == model::ME) {
                    from = p;
                    to = t;
                }
            }
        for (int p = model::YOUBAR; p <= 24 && from == NOMOVE; ++p)
            for (int r = 0; r < 2 && from == NOMOVE; ++r)
                if (table.to[r][p] != NOMOVE) {
                    from = p;
                    to = table.to[r][p];
                }
        if (from == NOMOVE) throw std::runtime_error("asked for a move with none to play");
        const std::string f = typedpoint(from), t = typedpoint(to);
        give(f + "\r" + t + "\r", f + "<Enter>" + t + "<Enter>", pointclick(from) + pointclick(to));
    }

    void answer() {
        const std::string r22 = trimmed(row(22)), r23 = trimmed(row(23)), r24 = trimmed(row(24));
        if (r23.find("Hit ESC to resume play") != std::string::npos) {
            // The end of the game (or of the match), with its last position on the screen.
            if (!matchlength || r22.find("The match is") != std::string::npos) throw Done{};
            give("\x1b", "<Esc>", "<Esc>");
            newline();
            commands = {'P'};
        } else if (r23.find("A match to how many points") != std::string::npos) {
            const std::string length = std::to_string(matchlength);
            give(length + "\r", length + "<Enter>", length + "<Enter>");
        } else if (r23.find("Select:") != std::string::npos) {
            if (commands.empty()) throw std::runtime_error("the game was left");
            const char c = commands.front();
            commands.erase(commands.begin());
            const std::string key(1, c);
            if (c == 'U' || c == 'M')
                give(key, key, key);
            else
                give(key, key, clickat(at(23, c == 'P' ? "Play" : "Reverse"), 23));
        } else if (r22.find("(Hit any key to continue)") != std::string::npos) {
            give("x", "x", clickat(40, 12));
        } else if (r24.find("(N, D, or K)") != std::string::npos) {
            give("d", "d", clickat(at(24, "(N, D, or K)") + 4, 24));
            newline();
        } else if (r23.find("Is it my") != std::string::npos) {
            give("m", "m", clickat(at(23, "my"), 23));
            newline();
        } else if (r23.find("You Roll:") != std::string::npos) {
            // Once in the Crawford game the player tries to double, and is told he may not.
            if (trimmed(row(0)).find("Crawford") != std::string::npos && !crawforddouble) {
                crawforddouble = true;
                give("d", "d", "d");
                return;
            }
            if (++rollprompts == REVERSEAT && !reversedyet) {
                reversedyet = true;
                commands = {'R', 'P'};
                give("\x1b", "<Esc>", "<Esc>");
                return;
            }
            give(" ", "<Space>", clickat(20, 11));
        } else if (r23.size() > 7 && r23.compare(r23.size() - 6, 6, "First?") == 0) {
            const char first = static_cast<char>('0' + die());
            const std::string roll = {first, static_cast<char>('0' + die()), 'y'};
            give(roll, roll, roll);
            if (r23.find("My roll") != std::string::npos) newline();
        } else if (r23.size() >= 10 && r23.compare(r23.size() - 10, 10, "Move from?") == 0) {
            move();
        } else if (r23.find("All ok?  Y/N") != std::string::npos) {
            give("y", "y", clickat(at(23, "Y/N"), 23));
            newline();
        } else if (r22.find("I double.") != std::string::npos) {
            give("y", "y", "y");
        } else {
            throw std::runtime_error("an unknown question:\n" + text());
        }
    }
};

bool write(const std::string& path, const std::string& head, const std::string& body) {
    std::ofstream out(path, std::ios::binary);
    out << head << body << "\n# The recording ends at the end of the game.\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: wholegame SEED KEYS.keys CLICKS.keys [MATCHLENGTH]\n");
        return 2;
    }
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const int matchlength = argc == 5 ? std::atoi(argv[4]) : 0;
    game::session s;
    Player player(seed, s, matchlength);
    platform::install(&player, &player);
    slat::initscreen(3);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    try {
        game::commandmenu(s);
        std::fprintf(stderr, "wholegame: the menu was left before the game ended\n");
        return 1;
    } catch (const Done&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wholegame: %s\n", e.what());
        return 1;
    }
    platform::install(nullptr, nullptr);
    const std::string about =
        (matchlength ? "# A whole " + std::to_string(matchlength) + "-point match"
                     : std::string("# A whole game")) +
        " against DRAVELIN, typed dice (written by wholegame " + std::to_string(seed) +
        (matchlength ? " ... " + std::to_string(matchlength) : std::string()) + "): ";
    if (!write(argv[2], about + "every input a key.\n\n", player.keysout) ||
        !write(argv[3], about + "the same game, clicked where a click stands for the keys.\n\n",
               player.clicksout)) {
        std::fprintf(stderr, "wholegame: cannot write the scripts\n");
        return 1;
    }
    return 0;
}
