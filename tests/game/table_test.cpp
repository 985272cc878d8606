// The board at the table: what the model does to the session's position is drawn, counted and
// sounded by the game as it happens, and what the model tells back (a hit, a win) is the
// game's to act on.
#include <string>

#include "game/cube.h"
#include "game/menu.h"
#include "game/table.h"
#include "playsupport.h"

namespace {

using namespace model;
using game::flow;

using Tones = std::vector<platform::Headless::Tone>;
const Tones RISE = {{587, 2000}, {784, 4000}, {880, 2000}};
const Tones FALL = {{392, 4000}, {440, 2000}, {294, 2000}};

using TableTest = PlayTest;

// The program's start and a new game: the stones laid out and drawn, both pip counts shown.
TEST_F(TableTest, ANewGameIsLaidOutDrawnAndCounted) {
    tones(true);
    game::initprogram(s);
    game::setupgame(s);
    EXPECT_EQ(s.match.pos, startingposition());
    EXPECT_EQ(s.match.startcube, 1);
    // Drawn: YOU's two stones on point 1 (column 68, from row 4), ME's five on 6.
    EXPECT_EQ(cells(68, 4, 4), "()  ");
    EXPECT_EQ(cells(43, 4, 4), "[]  ");
    EXPECT_EQ(game::mypips(s), 167);
    EXPECT_EQ(game::yourpips(s), 167);
    EXPECT_EQ(cells(0, 3, 3), "167");
    EXPECT_EQ(cells(0, 19, 3), "167");
    s.set.looks.showpips = 0;
    position({{24, 1, ME}, {1, 1, YOU}});
    EXPECT_EQ(game::mypips(s), 24) << "counted, whether shown or not";
    EXPECT_EQ(cells(0, 3, 3), "167") << "not shown with the counts switched off";
}

// A hit plays the chosen persona's jingle (the rising one before any choice) while tones are
// on, and draws the bar the stone went to.
TEST_F(TableTest, AHitSoundsTheCompanionsJingleAndDrawsTheBar) {
    struct Case {
        int persona, tone;
        Tones heard;
    };
    const Case cases[] = {{0, 1, FALL}, {1, 1, RISE}, {opponent::NOPERSONA, 1, RISE}, {0, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("persona " + std::to_string(c.persona) + " tone " + std::to_string(c.tone));
        fresh();
        s.set.persona = c.persona;
        tones(c.tone == 1);
        position({{10, 1, ME}, {8, 2, YOU}, {27, 14, ME}, {26, 13, YOU}});
        s.match.pos.tomove = YOU;
        game::redrawboard(s);
        machine.tones.clear();
        const moveresult r = game::playmove(s, 8, 10);
        EXPECT_TRUE(r.moved);
        EXPECT_TRUE(r.hit);
        EXPECT_EQ(r.winner, 0);
        EXPECT_EQ(machine.tones, c.heard);
        EXPECT_EQ(board(MEBAR), (point{1, ME}));
        EXPECT_EQ(cells(38, 5, 2), "[]") << "ME's bar drawn with the stone";
        EXPECT_EQ(cells(18, 4, 4), "()  ") << "the point drawn with the hitter";
        EXPECT_EQ(s.record.back(), (event{eventkind::MOVE, YOU, 8, 10}));
    }
    // KORBUL's drone is longer than the others.
    fresh();
    s.set.persona = 2;
    tones(true);
    position({{10, 1, ME}, {8, 2, YOU}});
    s.match.pos.tomove = YOU;
    game::playmove(s, 8, 10);
    ASSERT_EQ(machine.tones.size(), 19u);
    EXPECT_EQ(machine.tones.front(), (platform::Headless::Tone{46, 250}));
    // No hit, no jingle.
    machine.tones.clear();
    s.match.pos.tomove = YOU;
    EXPECT_FALSE(game::playmove(s, 8, 12).hit);
    EXPECT_TRUE(machine.tones.empty());
}

// A move that is not one of the side's changes nothing: no stone, no drawing, no record.
TEST_F(TableTest, AMoveFromAPointWithoutAStoneOfTheSideDoesNothing) {
    game::setupgame(s);
    s.match.pos.tomove = YOU;
    const game::session before = s;
    const std::string screen = machine.text();
    for (int from : {2, 6, 26, 28, -1}) {
        const moveresult r = game::playmove(s, from, 4);
        EXPECT_FALSE(r.moved) << from;
        EXPECT_TRUE(s == before) << from;
        EXPECT_EQ(machine.text(), screen) << from;
    }
}

// The last stone borne off comes back as the winner with the loser's rearmost distance; the
// move announces nothing, and the game's own end scores it once the caller ends the game.
TEST_F(TableTest, TheLastStoneOffComesBackAsTheWinner) {
    position({{2, 1, ME}, {27, 14, ME}, {20, 15, YOU}});
    s.match.pos.tomove = ME;
    game::mypips(s);
    game::yourpips(s);
    display::message("before");
    const moveresult r = game::playmove(s, 2, 27);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(r.winner, ME);
    EXPECT_EQ(r.far, 5);
    EXPECT_EQ(line(22), "before");
    EXPECT_EQ(s.match.myscore, 0);
    EXPECT_EQ(cells(0, 3, 3), "000");
    EXPECT_EQ(board(METRAY).stones, 15);
    machine.key(slat::KEYESC);   // Hit ESC to resume play
    EXPECT_EQ(game::endgame(s, r.winner, r.far), flow::OVER);
    EXPECT_EQ(s.match.myscore, 2) << "a gammon: the player has borne nothing off";
    EXPECT_EQ(line(22), "I win a Gammon!");
}

}  // namespace
