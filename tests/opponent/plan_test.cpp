// The computer's plans against the table of what it did before its choice was a plan: the same
// moves in the same order, the same retries and blocks, the same board after, and the same
// words on the message row.
#include <cstdio>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/rules.h"
#include "opponent/persona.h"
#include "opponent/plan.h"
#include "support/plantable.h"

namespace {

// What the message row shows for a plan, as the game writes it: the move line built up move by
// move, cut back over its last comma by a retry's "... " and by the closing full stop.  The
// rows at the retries' pauses, and the row at the end (for a winning turn, the line as it stood
// before the winning move).
struct shown {
    std::vector<std::string> pauses;
    std::string final;
};

std::string moved(int from, int to) {
    char text[32];
    if (to == model::METRAY)
        std::snprintf(text, sizeof text, " %d to Home,", 25 - from);
    else if (from == model::MEBAR)
        std::snprintf(text, sizeof text, " Bar to %d,", 25 - to);
    else
        std::snprintf(text, sizeof text, " %d to %d,", 25 - from, 25 - to);
    return text;
}

std::string backspaced(std::string line, const std::string& over) {
    if (!line.empty()) line.pop_back();
    return line + over;
}

shown showplan(const opponent::plan& p) {
    shown s;
    std::string line = "I move";
    for (int k = 0; k < p.count; ++k) {
        const opponent::step& st = p.steps[k];
        switch (st.kind) {
        case opponent::stepkind::MOVE:
            if (p.won && k == p.count - 1) {
                s.final = line;
                return s;
            }
            line += moved(st.from, st.to);
            break;
        case opponent::stepkind::RETRY:
            s.pauses.push_back(backspaced(line, std::string("... ") + st.exclamation));
            line = st.opener;
            break;
        case opponent::stepkind::BLOCKED:
            line += " and now I'm blocked ";
            break;
        }
    }
    // The row is trimmed as the table keeps it.
    s.final = backspaced(line, ".");
    while (!s.final.empty() && s.final.back() == ' ') s.final.pop_back();
    return s;
}

}  // namespace

TEST(Plans, AreTheMovesThatTheComputerMadeBefore) {
    int retries = 0, blocks = 0, wins = 0, openings = 0;
    for (const plantable::turncase& c : plantable::load()) {
        SCOPED_TRACE("plans.table line " + std::to_string(c.line));
        // A roll blocked from the start is the turn sequence's: the computer is not asked.
        if (model::allblocked(model::computemoves(c.before, model::NOMOVE))) {
            EXPECT_EQ(c.final, "All my moves are blocked!");
            continue;
        }
        const opponent::plan p = opponent::chooseplan(c.before, c.persona, c.openingmove);
        const shown s = showplan(p);
        EXPECT_EQ(s.pauses, c.pauses);
        EXPECT_EQ(s.final, c.final);
        EXPECT_EQ(plantable::boardtext(p.after), plantable::boardtext(c.after));
        EXPECT_EQ(p.won ? model::ME : 0, c.winner);
        for (int k = 0; k < p.count; ++k) {
            retries += p.steps[k].kind == opponent::stepkind::RETRY;
            blocks += p.steps[k].kind == opponent::stepkind::BLOCKED;
        }
        wins += p.won;
        openings += c.openingmove && p.openingspent;
    }
    // The table reaches every kind of step.
    EXPECT_GT(retries, 20);
    EXPECT_GT(blocks, 20);
    EXPECT_GT(wins, 20);
    EXPECT_GT(openings, 60);
}
