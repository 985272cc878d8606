// The computer against a player who makes random legal moves with random dice, on the
// headless machine.  Shared by the soak test and the self-play benchmark.
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "game/dice.h"
#include "game/state.h"
#include "game/title.h"
#include "game/turn.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "platform/headless.h"
#include "slat/slat.h"

namespace selfplay {

// Totals over the games of one Driver; playgame does not reset them. turns counts both sides,
// while retries, blocks and openings grow only in the call-by-call mode.
struct Stats {
    long games = 0, turns = 0, mymoves = 0, yourmoves = 0;
    long mywins = 0, yourwins = 0, retries = 0, blocks = 0, openings = 0;
    std::string failure;   // empty while every check held
};

// Plays on the global state of the model, display and opponent, so two drivers cannot have games
// in progress side by side. Call prepare before the first playgame. One generator supplies both
// the dice and the random player's choices, so an extra draw anywhere shifts the rest of the run.
class Driver {
public:
    // `permove`: play the computer's turns call by call and check every single move against
    // the move table it was chosen from; otherwise through the real turn sequence.
    Driver(platform::Headless& m, unsigned seed, bool permove)
        : machine(m), rng(seed), permove(permove) {}

    // The screen as start-up leaves it, without the title and the menu.
    static void prepare() {
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
        model::setcoordinates();
        display::drawframe(game::banner);
        slat::tone = 1;
    }

    // Plays one game to its end; false (with stats.failure set) when a check failed.
    bool playgame(int persona) {
        // Board, persona, opening flag, cube value, recorded tones and key queue outlive a game,
        // so they are set afresh here.
        display::setupgame();
        opponent::persona = persona;
        opponent::openingmove = 1;
        model::cubevalue = 1;
        machine.tones.clear();
        machine.key(slat::KEYESC);   // the key that endgame waits for
        // Equal dice are rolled again, as a backgammon opening roll cannot be a doublet.
        int first = die(), second;
        do second = die();
        while (second == first);
        model::tomove = coin() ? model::ME : model::YOU;
        // The larger die comes first here, but rolldice puts the smaller first: 5 and 2 open as
        // 5-2 and later come as 2-5.
        model::die1 = model::larger(first, second);
        model::die2 = model::smaller(first, second);
        // Now and then the player rolls real dice for the computer's first turn: a doublet.
        if (model::tomove == model::ME && die() == 6) model::die1 = model::die2 = die();
        // A finished game leaves this loop by the LeaveGame exception, thrown while the last stone
        // is borne off. Running through the loop is a failure.
        try {
            for (int turn = 0; turn < MAXTURNS; ++turn) {
                ++stats.turns;
                if (model::tomove == model::ME) {
                    if (!computerturn()) return false;
                } else if (!humanturn()) {
                    return false;
                }
                // Side and dice change after the turn, so that the first turn uses the opening
                // roll.
                model::tomove = model::otherside(model::tomove);
                rolldice();
            }
        } catch (const game::LeaveGame&) {
            ++stats.games;
            (model::board[27].stones == 15 ? stats.mywins : stats.yourwins) += 1;
            if (!consistent("at the end")) return false;
            // The win was credited by looking at tray 27 alone; this confirms that one of the
            // trays is full.
            if (model::board[27].stones != 15 && model::board[26].stones != 15)
                return fail("the game ended with stones on the board of both sides");
            // One key was queued at the start, so a key still pending means that nobody waited for
            // it.
            if (machine.pending() != 0) return fail("the game ended without waiting for ESC");
            return true;
        }
        return fail("the game did not end");
    }

    Stats stats;

private:
    static constexpr int MAXTURNS = 3000;
    platform::Headless& machine;
    std::mt19937 rng;
    bool permove;
    // The checkpoint consistent was last called with. fail appends it, so an error found elsewhere
    // still tells how far play had come.
    char where[160] = "";

    int die() { return static_cast<int>(rng() % 6) + 1; }
    bool coin() { return rng() % 2 == 0; }
    void rolldice() {
        int a = die(), b = die();
        model::die1 = model::smaller(a, b);
        model::die2 = model::larger(a, b);
    }

    // Returns false so that a check can report and leave in one statement.
    bool fail(const char* what) {
        char text[320];
        std::snprintf(text, sizeof text, "game %ld, turn %ld, persona %d, dice %d-%d: %s %s",
                      stats.games + 1, stats.turns, opponent::persona, model::die1, model::die2, what,
                      where);
        stats.failure = text;
        return false;
    }

    bool consistent(const char* when) {
        std::snprintf(where, sizeof where, "(%s)", when);
        int count[3] = {0, 0, 0};
        for (int p = 0; p < 28; ++p) {
            const auto& pt = model::board[p];
            if (pt.stones < 0 || pt.stones > 15) return fail("a stone count out of range");
            if ((pt.owner == 0) != (pt.stones == 0)) return fail("owner 0 without 0 stones");
            // This test must come before count[pt.owner], which has room for owners 0 to 2 only.
            if (pt.owner < 0 || pt.owner > 2) return fail("an owner that is no side");
            if (pt.owner == 0) continue;
            // The one side allowed on a bar or tray, or 0 for an ordinary point, where either may
            // stand.
            int only = (p == 25 || p == 27) ? model::ME : (p == 0 || p == 26) ? model::YOU : 0;
            if (only && pt.owner != only) return fail("a bar or tray holds the other side");
            count[pt.owner] += pt.stones;
        }
        if (count[model::ME] != 15 || count[model::YOU] != 15) return fail("a side without 15 stones");
        return true;
    }

    // Picks evenly among the filled cells and recomputes the table after each move, since both the
    // board and the spent die change it. The turn ends early when no move is left.
    bool humanturn() {
        model::usedrow = model::NOMOVE;
        model::movesleft = model::die1 == model::die2 ? 4 : 2;
        opponent::openingmove = 0;   // the player was asked for a move
        while (model::movesleft > 0) {
            model::computemoves();
            int choices[56][2], n = 0;
            for (int row = 0; row < 2; ++row)
                for (int from = 0; from < 28; ++from)
                    if (model::movetable[row][from] != model::NOMOVE) {
                        choices[n][0] = row;
                        choices[n][1] = from;
                        ++n;
                    }
            if (n == 0) break;
            int k = static_cast<int>(rng() % static_cast<unsigned>(n));
            int row = choices[k][0], from = choices[k][1];
            ++stats.yourmoves;
            model::applymove(from, model::movetable[row][from]);
            // After the first move of an ordinary roll movesleft is 1, which closes the row just
            // used. In a doublet it gets there only after the third move, and the other row holds
            // the same number for the fourth.
            if (model::movesleft < 2) model::usedrow = row;
            if (!consistent("after your move")) return false;
        }
        return true;
    }

    bool computerturn() {
        if (!permove) {
            // Emptied so that commas counts this turn only. If the game ends inside playturn, the
            // exception skips the count.
            display::promptbuf[0] = '\0';
            game::playturn();
            stats.mymoves += commas();
            return consistent("after my turn");
        }
        model::usedrow = model::NOMOVE;
        model::movesleft = model::die1 == model::die2 ? 4 : 2;
        model::computemoves();
        // Kept as the turn begins; onecall compares the board with this copy after a retry.
        model::saveboard();
        opponent::mayretry = 1;
        // A turn blocked from the start never reaches onecall and is not counted in blocks.
        if (model::allblocked()) return true;
        display::setprompt("I move");
        slat::printat(5, 22, "%s", display::promptbuf);
        // A doublet is played as two passes of two moves, another roll as one pass.
        opponent::passes = model::movesleft == 4 ? 2 : 1;
        opponent::clearpending();
        // The test is > 0 because a block leaves passes at 0 and the decrement below then makes it
        // -1.
        while (opponent::passes > 0) {
            model::usedrow = model::NOMOVE;
            model::movesleft = 2;
            // The longest run is one move, a blocked call that retries, and two more calls: 4.
            int calls = 0;
            do {
                model::computemoves();
                // Two moves and at most one retry.
                if (++calls > 4) return fail("the computer made no progress");
                if (!onecall()) return false;
            } while (model::movesleft > 0);
            --opponent::passes;
        }
        slat::printat(5, 22, "%s", display::promptbuf);
        // The backspace puts the full stop over the last comma on the screen; promptbuf keeps its
        // comma.
        slat::writetext("\b.");
        return true;
    }

    // One call of computermove, and what it did checked against what it could do.
    bool onecall() {
        // Everything the checks need is copied before the call, because computermove changes the
        // board, the flags and, on a retry, the dice.
        model::point before[28];
        short table[2][28];
        for (int p = 0; p < 28; ++p) before[p] = model::board[p];
        for (int r = 0; r < 2; ++r)
            for (int p = 0; p < 28; ++p) table[r][p] = model::movetable[r][p];
        int left = model::movesleft, d1 = model::die1, d2 = model::die2;
        bool opening = opponent::openingmove, pending = opponent::pendingflag;
        int pfrom = opponent::pendingfrom, pto = opponent::pendingto;
        bool blocked = model::allblocked();
        int described = commas();

        opponent::computermove();

        if (blocked) {
            // A retry shows as swapped dice with both moves available again, say 2-5 turned into
            // 5-2. A cleared mayretry alone proves nothing, as it stays cleared when a later call
            // is blocked.
            if (opponent::mayretry == 0 && model::die1 == d2 && model::die2 == d1 && d1 != d2 &&
                model::movesleft == 2) {
                ++stats.retries;
                for (int p = 0; p < 28; ++p)
                    if (model::board[p].stones != model::savedboard[p].stones ||
                        model::board[p].owner != model::savedboard[p].owner)
                        return fail("the retry did not put the turn's moves back");
                return consistent("after a retry");
            }
            ++stats.blocks;
            if (model::movesleft != 0 || opponent::passes != 0) return fail("a block did not end the turn");
            return consistent("after a block");
        }
        int made = commas() - described;
        // The opening flag must have dropped during this very call. The saved table describes only
        // the position before the first of these moves, so just the board's consistency is
        // checked.
        if (opening && !opponent::openingmove && model::movesleft == 0 && (made == 2 || made == 4)) {
            // The reply plays a whole pass, or the whole doublet, in one call.
            ++stats.openings;
            stats.mymoves += made;
            return consistent("after the opening reply");
        }
        if (made != 1) return fail("a call did not describe exactly one move");
        if (model::movesleft != left - 1) return fail("a call did not play exactly one move");
        ++stats.mymoves;
        // The move is found by its result: some cell of the saved table must turn the old board
        // into the present one.
        for (int r = 0; r < 2; ++r)
            for (int from = 0; from < 28; ++from) {
                int to = table[r][from];
                if (to == model::NOMOVE) continue;
                // With a move pending from an earlier call, only that move is accepted.
                if (pending && (from != pfrom || to != pto)) continue;
                if (sameasafter(before, from, to)) return consistent("after my move");
            }
        return fail(pending ? "the pending move was not a legal move"
                            : "the move played was not in the move table");
    }

    // Whether moving one stone of ME from `from` to `to` on `before` gives the board now.
    static bool sameasafter(const model::point* before, int from, int to) {
        short s[28], o[28];
        for (int p = 0; p < 28; ++p) {
            s[p] = before[p].stones;
            o[p] = before[p].owner;
        }
        // A table move can land on YOU only where a single stone stands, so the point is cleared
        // and one stone goes to bar 0.
        if (o[to] == model::YOU) {
            s[to] = 0;
            o[to] = 0;
            ++s[0];
            o[0] = model::YOU;
        }
        if (--s[from] == 0) o[from] = 0;
        ++s[to];
        // Set even when the stone is borne off, since an empty tray has owner 0 until its first
        // stone.
        o[to] = model::ME;
        for (int p = 0; p < 28; ++p)
            if (s[p] != model::board[p].stones || o[p] != model::board[p].owner) return false;
        return true;
    }

    // Every move of the computer adds one text ending in a comma to the prompt line.
    static int commas() {
        int n = 0;
        for (const char* c = display::promptbuf; *c; ++c) n += *c == ',';
        return n;
    }
};

}  // namespace selfplay
