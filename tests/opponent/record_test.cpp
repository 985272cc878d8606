// How the computer plays a move: chirps around it, its text on the prompt line, the used die
// noted; and the persona's jingle that the opponent makes a hit play.
#include <cstring>
#include <string>

#include "opponent/position.h"

namespace {

using namespace model;
using namespace opponent;

using RecordTest = OpponentTest;

TEST_F(RecordTest, AHitSendsTheBlotToItsBarWithThePersonasJingle) {
    layout({{10, 1}, {8, -2}, {25, 1}});
    tomove = YOU;
    movesleft = 2;
    slat::tone = 1;
    applymove(8, 10);
    EXPECT_EQ(board[10].stones, 1);
    EXPECT_EQ(board[10].owner, YOU);
    EXPECT_EQ(board[8].stones, 1);
    EXPECT_EQ(board[25].stones, 2);
    EXPECT_EQ(board[25].owner, ME);
    EXPECT_EQ(movesleft, 1);
    // DRAVELIN's jingle is the falling one, first note 392 Hz.
    ASSERT_FALSE(watch.tones.empty());
    EXPECT_EQ(watch.tones.front().hz, 392u);
    EXPECT_EQ(watch.tones.front().count, 4000u);
}

TEST_F(RecordTest, AHitIsSilentWithTonesOff) {
    layout({{10, -1}, {12, 1}, {1, -1}});
    slat::tone = 0;
    tomove = ME;
    movesleft = 1;
    applymove(12, 10);
    EXPECT_EQ(board[0].stones, 1);
    EXPECT_EQ(board[0].owner, YOU);
    EXPECT_EQ(board[12].stones, 0);
    EXPECT_EQ(board[12].owner, 0);
    EXPECT_TRUE(watch.tones.empty());
}

TEST_F(RecordTest, RecordMoveChirpsDescribesAndMarksTheUsedDie) {
    layout({{25, 1}, {13, 2}, {1, -2}});
    tomove = ME;
    slat::tone = 1;
    display::setprompt("I move");
    movesleft = 2;
    usedrow = NOMOVE;
    recordmove(25, 19, 1);
    EXPECT_EQ(usedrow, 1);   // the first move of the pair uses up its die
    recordmove(13, 7, 0);
    EXPECT_EQ(usedrow, 0);
    EXPECT_EQ(promptline(), "I move Bar to 6, 12 to 18,");
    // chirplow before, chirphigh after each move: 392, ..., then 466, ...
    ASSERT_EQ(watch.tones.size(), 24u);
    EXPECT_EQ(watch.tones[0].hz, 392u);
    EXPECT_EQ(watch.tones[6].hz, 466u);
    EXPECT_EQ(watch.tones[11].hz, 1865u);
}

TEST_F(RecordTest, DescribeMoveUsesThePlayersNumbering) {
    const struct {
        int from, to;
        const char* text;
    } cases[] = {{3, 27, " 22 to Home,"}, {25, 22, " Bar to 3,"}, {24, 18, " 1 to 7,"}};
    for (const auto& c : cases) {
        display::promptbuf[0] = '\0';
        describemove(c.from, c.to);
        EXPECT_STREQ(display::promptbuf, c.text);
        EXPECT_EQ(promptline(), std::string(c.text));
    }
}

TEST_F(RecordTest, DescribeMoveNeverOverrunsThePromptBuffer) {
    using display::promptbuf;
    using display::PROMPTBYTES;
    std::memset(promptbuf, 'x', PROMPTBYTES - 5);
    promptbuf[PROMPTBYTES - 5] = '\0';
    for (int n = 0; n < 10; ++n) describemove(24, 18);
    EXPECT_EQ(std::strlen(promptbuf), std::size_t(PROMPTBYTES - 1));
    EXPECT_EQ(std::string(promptbuf).substr(PROMPTBYTES - 5), " 1 t");
}

}  // namespace
