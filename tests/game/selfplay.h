// The computer against a player who makes random legal moves with random dice, on the
// headless machine, each game a session of its own.  Shared by the soak test and the
// self-play benchmark.
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "display/render.h"
#include "game/cube.h"
#include "game/session.h"
#include "game/table.h"
#include "game/title.h"
#include "game/turn.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/plan.h"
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

class Driver {
public:
    // `permove`: think the computer's turns along call by call and check every single move
    // against the move table it was chosen from, then play them through the game; otherwise
    // only through the game's turn.
    Driver(platform::Headless& m, unsigned seed, bool permove)
        : machine(m), rng(seed), permove(permove) {}

    // The screen as start-up leaves it, without the title and the menu.
    static void prepare() {
        slat::initscreen(3);
        slat::attrtable[10] = slat::attrtable[0];
        slat::attrtable[13] = slat::attrtable[1];
        display::drawframe(game::banner);
        slat::tone = 1;
    }

    // Plays one game to its end in a new session; false (with stats.failure set) when a check
    // failed.  The settings go on from game to game, the board's orientation with them.
    bool playgame(int persona) {
        game::settings set = s.set;
        set.persona = persona;
        s = game::session{};
        s.set = set;
        game::setupgame(s);
        s.gameon = 1;
        machine.tones.clear();
        machine.key(slat::KEYESC);   // the key that endgame waits for
        model::position& pos = s.match.pos;
        int first = die(), second;
        do second = die();
        while (second == first);
        pos.tomove = coin() ? model::ME : model::YOU;
        pos.die1 = model::larger(first, second);
        pos.die2 = model::smaller(first, second);
        // Now and then the player rolls real dice for the computer's first turn: a doublet.
        if (pos.tomove == model::ME && die() == 6) pos.die1 = pos.die2 = die();
        for (int turn = 0; turn < MAXTURNS; ++turn) {
            ++stats.turns;
            const result r = pos.tomove == model::ME ? computerturn() : humanturn();
            if (r == FAILED) return false;
            if (r == OVER) return ended();
            pos.tomove = model::otherside(pos.tomove);
            rolldice();
        }
        return fail("the game did not end");
    }

    Stats stats;
    game::session s;   // the game being played

private:
    static constexpr int MAXTURNS = 3000;
    enum result { FAILED, ON, OVER };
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
        s.match.pos.die1 = model::smaller(a, b);
        s.match.pos.die2 = model::larger(a, b);
    }

    bool fail(const char* what) {
        char text[320];
        std::snprintf(text, sizeof text, "game %ld, turn %ld, persona %d, dice %d-%d: %s %s",
                      stats.games + 1, stats.turns, s.set.persona, s.match.pos.die1,
                      s.match.pos.die2, what, where);
        stats.failure = text;
        return false;
    }

    result failed(const char* what) {
        fail(what);
        return FAILED;
    }

    bool ended() {
        const model::position& pos = s.match.pos;
        ++stats.games;
        (pos.board[model::METRAY].stones == 15 ? stats.mywins : stats.yourwins) += 1;
        if (!consistent(pos, "at the end")) return false;
        if (pos.board[model::METRAY].stones != 15 && pos.board[model::YOUTRAY].stones != 15)
            return fail("the game ended with stones on the board of both sides");
        if (machine.pending() != 0) return fail("the game ended without waiting for ESC");
        if (s.gameon != 0) return fail("the game ended but its set-up stands");
        if (s.match.myscore + s.match.yourscore == 0) return fail("the game ended unscored");
        return true;
    }

    bool consistent(const model::position& pos, const char* when) {
        std::snprintf(where, sizeof where, "(%s)", when);
        int count[3] = {0, 0, 0};
        for (int p = 0; p < model::POINTS; ++p) {
            const model::point& pt = pos.board[p];
            if (pt.stones < 0 || pt.stones > 15) return fail("a stone count out of range");
            if ((pt.owner == 0) != (pt.stones == 0)) return fail("owner 0 without 0 stones");
            if (pt.owner < 0 || pt.owner > 2) return fail("an owner that is no side");
            if (pt.owner == 0) continue;
            int only = (p == model::MEBAR || p == model::METRAY)    ? model::ME
                       : (p == model::YOUBAR || p == model::YOUTRAY) ? model::YOU
                                                                     : 0;
            if (only && pt.owner != only) return fail("a bar or tray holds the other side");
            count[pt.owner] += pt.stones;
        }
        if (count[model::ME] != 15 || count[model::YOU] != 15)
            return fail("a side without 15 stones");
        return true;
    }

    // The player's turn: random legal moves played through the game's board, as its move
    // entry plays them, and the game ended when the last stone goes off.
    result humanturn() {
        game::turnstate& turn = s.turn;
        turn.usedrow = model::NOMOVE;
        turn.movesleft = s.match.pos.die1 == s.match.pos.die2 ? 4 : 2;
        s.openingmove = 0;   // the player was asked for a move
        while (turn.movesleft > 0) {
            const model::movetable table = model::computemoves(s.match.pos, turn.usedrow);
            int choices[2 * model::POINTS][2], n = 0;
            for (int row = 0; row < 2; ++row)
                for (int from = 0; from < model::POINTS; ++from)
                    if (table.to[row][from] != model::NOMOVE) {
                        choices[n][0] = row;
                        choices[n][1] = from;
                        ++n;
                    }
            if (n == 0) break;
            int k = static_cast<int>(rng() % static_cast<unsigned>(n));
            int row = choices[k][0], from = choices[k][1];
            ++stats.yourmoves;
            const model::moveresult r = game::playmove(s, from, table.to[row][from]);
            if (!r.moved) return failed("a move of the table was not played");
            --turn.movesleft;
            if (r.winner) {
                if (r.winner != model::YOU) return failed("the player's move won for the computer");
                return game::endgame(s, r.winner, r.far) == game::flow::OVER ? OVER : FAILED;
            }
            if (turn.movesleft < 2) turn.usedrow = row;
            if (!consistent(s.match.pos, "after your move")) return FAILED;
        }
        return ON;
    }

    // The computer's turn through the game; thought along call by call first when permove.
    result computerturn() {
        const model::position before = s.match.pos;
        const std::size_t recorded = s.record.size();
        opponent::plan thought;
        // Only a roll that can move is thought along (the game says a blocked one is blocked).
        const bool blocked =
            permove && model::allblocked(model::computemoves(before, model::NOMOVE));
        if (permove && !blocked) {
            opponent::thinker t = opponent::startturn(before, s.set.persona, s.openingmove);
            if (!thinkalong(t)) return FAILED;
            thought = t.out;
            const opponent::plan chosen =
                opponent::chooseplan(before, s.set.persona, s.openingmove);
            if (!sameplan(chosen, thought))
                return failed("the plan chosen is not the turn thought call by call");
        }
        const game::flow f = game::playturn(s);
        // Counted call by call when thought along.
        if (!permove)
            for (std::size_t k = recorded; k < s.record.size(); ++k)
                stats.mymoves += s.record[k].kind == model::eventkind::MOVE;
        if (f == game::flow::OVER) {
            if (s.match.pos.board[model::METRAY].stones != 15)
                return failed("the computer's turn ended the game without its win");
            return OVER;
        }
        if (f != game::flow::ON) return failed("the computer's turn left the game");
        if (permove && !blocked && !(s.match.pos == thought.after))
            return failed("the game's board is not the plan's");
        if (blocked && !(s.match.pos == before)) return failed("a blocked turn moved");
        return consistent(s.match.pos, "after my turn") ? ON : FAILED;
    }

    // The computer's whole turn on the thinker, as opponent::computerturn runs it, each call
    // of computermove checked on the way.
    bool thinkalong(opponent::thinker& t) {
        t.passes = t.movesleft == 4 ? 2 : 1;
        opponent::clearpending(t);
        while (t.passes > 0 && !t.out.won) {
            t.usedrow = model::NOMOVE;
            t.movesleft = 2;
            int calls = 0;
            do {
                t.table = model::computemoves(t.pos, t.usedrow);
                // Two moves and at most one retry.
                if (++calls > 4) return fail("the computer made no progress");
                if (!onecall(t)) return false;
            } while (t.movesleft > 0 && !t.out.won);
            --t.passes;
        }
        t.out.after = t.pos;
        return true;
    }

    // One call of computermove, and what it did checked against what it could do.
    bool onecall(opponent::thinker& t) {
        const model::position before = t.pos;
        const model::movetable table = t.table;
        const int left = t.movesleft, d1 = t.pos.die1, d2 = t.pos.die2;
        const bool opening = t.openingmove, pending = t.pendingflag;
        const int pfrom = t.pendingfrom, pto = t.pendingto;
        const bool blocked = model::allblocked(table);
        const int steps = t.out.count;

        opponent::computermove(t);

        const int made = t.out.count - steps;
        if (blocked) {
            if (made != 1) return fail("a blocked roll did not plan one step");
            const opponent::step& st = t.out.steps[steps];
            if (st.kind == opponent::stepkind::RETRY) {
                ++stats.retries;
                if (t.mayretry != 0 || d1 == d2 || t.pos.die1 != d2 || t.pos.die2 != d1 ||
                    t.movesleft != 2)
                    return fail("a retry did not exchange the dice for a fresh pass");
                for (int p = 0; p < model::POINTS; ++p)
                    if (!(t.pos.board[p] == t.saved.board[p]))
                        return fail("the retry did not put the turn's moves back");
                return consistent(t.pos, "after a retry");
            }
            ++stats.blocks;
            if (st.kind != opponent::stepkind::BLOCKED) return fail("a blocked roll moved");
            if (t.movesleft != 0 || t.passes != 0) return fail("a block did not end the turn");
            return consistent(t.pos, "after a block");
        }
        for (int k = steps; k < t.out.count; ++k)
            if (t.out.steps[k].kind != opponent::stepkind::MOVE)
                return fail("a roll that can move planned no move");
        if (opening && !t.openingmove && t.movesleft == 0 && (made == 2 || made == 4)) {
            // The reply plays a whole pass, or the whole doublet, in one call.
            ++stats.openings;
            stats.mymoves += made;
            return consistent(t.pos, "after the opening reply");
        }
        if (made != 1) return fail("a call did not plan exactly one move");
        if (t.movesleft != left - 1) return fail("a call did not play exactly one move");
        ++stats.mymoves;
        const opponent::step& st = t.out.steps[steps];
        if (pending && (st.from != pfrom || st.to != pto))
            return fail("the pending move was not the one played");
        if (st.from < 0 || st.from >= model::POINTS ||
            (table.to[0][st.from] != st.to && table.to[1][st.from] != st.to))
            return fail(pending ? "the pending move was not a legal move"
                                : "the move played was not in the move table");
        model::position expected = before;
        model::applymove(expected, st.from, st.to);
        if (!(expected == t.pos)) return fail("the board is not the move's");
        return consistent(t.pos, "after my move");
    }

    static bool sameplan(const opponent::plan& a, const opponent::plan& b) {
        if (a.count != b.count || a.won != b.won || a.openingspent != b.openingspent ||
            !(a.after == b.after))
            return false;
        for (int k = 0; k < a.count; ++k)
            if (!(a.steps[k] == b.steps[k])) return false;
        return true;
    }
};

}  // namespace selfplay
