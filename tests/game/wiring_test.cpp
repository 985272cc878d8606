// The program's start wires the layers: the board model draws, shows its pip counts, plays the
// persona's jingle on a hit and ends the game through the game's own end.
#include <string>

#include "game/dice.h"
#include "game/menu.h"
#include "playsupport.h"

namespace {

using namespace model;

using WiringTest = PlayTest;

// A program that has only just started: the board model knows no layer above it yet.
TEST_F(WiringTest, InitprogramWiresTheLayersAboveTheBoardModel) {
    model::resetmodel();
    slat::tone = 1;
    game::initprogram();
    display::setupgame();
    // Drawn: YOU's two stones on point 1 (column 68, from row 4), and both pip counts.
    EXPECT_EQ(cells(68, 4, 4), "()  ");
    model::mypips();
    model::yourpips();
    EXPECT_EQ(cells(0, 3, 3), "167");
    EXPECT_EQ(cells(0, 19, 3), "167");

    // A hit plays the persona's jingle: DRAVELIN's falling one.
    for (auto& pt : board) pt.stones = pt.owner = 0;
    board[10] = {1, ME, board[10].col, board[10].row, board[10].labelcol, board[10].labelrow};
    board[8] = {2, YOU, board[8].col, board[8].row, board[8].labelcol, board[8].labelrow};
    board[27] = {14, ME, board[27].col, board[27].row, 0, 0};
    board[26] = {13, YOU, board[26].col, board[26].row, 0, 0};
    tomove = YOU;
    movesleft = 2;
    machine.tones.clear();
    applymove(8, 10);
    ASSERT_FALSE(machine.tones.empty());
    EXPECT_EQ(machine.tones.front().hz, 392u);

    // The last stone borne off ends the game and does not come back.
    for (auto& pt : board) pt.stones = pt.owner = 0;
    board[2] = {1, ME, board[2].col, board[2].row, board[2].labelcol, board[2].labelrow};
    board[27] = {14, ME, board[27].col, board[27].row, 0, 0};
    board[20] = {15, YOU, board[20].col, board[20].row, board[20].labelcol, board[20].labelrow};
    tomove = ME;
    machine.key(slat::KEYESC);   // Hit ESC to resume play
    EXPECT_THROW(applymove(2, 27), game::LeaveGame);
    EXPECT_EQ(myscore, 2) << "a gammon: the player has borne nothing off";
}

}  // namespace
