// The computer's turns of the table played through the game as it plays them now: the message
// row at every pause, the row at the end, the board, the win and every tone are what the game
// showed and played before the computer's choice became a plan.
#include <cstdio>
#include <string>
#include <vector>

#include "display/render.h"
#include "game/session.h"
#include "game/table.h"
#include "game/title.h"
#include "game/turn.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "support/fixtures.h"
#include "support/plantable.h"

namespace {

// The tones as the table's writer counted and hashed them: the first `count` of them.
std::string fingerprint(const std::vector<platform::Headless::Tone>& tones, std::size_t count) {
    unsigned long long h = 1469598103934665603ULL;
    for (std::size_t k = 0; k < count && k < tones.size(); ++k)
        for (unsigned v : {tones[k].hz, tones[k].count}) {
            h ^= v;
            h *= 1099511628211ULL;
        }
    char text[48];
    std::snprintf(text, sizeof text, "%zu %016llx", count < tones.size() ? count : tones.size(), h);
    return text;
}

class PlansTest : public StartedTestOn<Watcher> {
protected:
    void SetUp() override {
        StartedTestOn::SetUp();
        display::drawframe(game::banner);
        slat::tone = 1;
    }
};

}  // namespace

TEST_F(PlansTest, PlayAsTheComputerPlayedBefore) {
    for (const plantable::turncase& c : plantable::load()) {
        SCOPED_TRACE("plans.table line " + std::to_string(c.line));
        game::session s;
        s.set.persona = c.persona;
        s.openingmove = c.openingmove;
        s.match.pos = c.before;
        game::redrawboard(s);
        machine.seen.clear();
        machine.tones.clear();
        // A winning turn ends the game, which waits for Esc.
        if (c.winner) machine.key(slat::KEYESC);
        const game::flow f = game::playturn(s);
        EXPECT_EQ(machine.seen, c.pauses);
        std::size_t count = std::stoul(c.tones);
        EXPECT_EQ(fingerprint(machine.tones, count), c.tones);
        EXPECT_EQ(plantable::boardtext(s.match.pos), plantable::boardtext(c.after));
        if (c.winner) {
            EXPECT_EQ(f, game::flow::OVER);
            EXPECT_GT(s.match.myscore, 0);
            EXPECT_EQ(machine.pending(), 0u);
        } else {
            EXPECT_EQ(f, game::flow::ON);
            EXPECT_EQ(machine.messagerow(), c.final);
            EXPECT_EQ(machine.tones.size(), count);
        }
        // The chance of the opening reply is spent once the computer has moved.
        if (!c.pauses.empty() || c.final != "All my moves are blocked!") {
            EXPECT_EQ(s.openingmove, 0);
        }
    }
}
