// The settings and the state of play that every part of the game shares.
#pragma once

namespace game {

constexpr int ME = 1;   // the computer
constexpr int YOU = 2;  // the human player

// Settings, toggled by the command menu; `tone` is the console library's slat::tone.
extern int persona;     // 0 DRAVELIN, 1 NESSALY, 2 KORBUL, 3 none chosen yet
extern int expert;
extern int showpips;
extern int yourdice;    // 1: the player types the dice of a physical roll
extern int secondmenu;
extern int arranging;
extern int openingmove;
extern int gameon;
extern int yourscore, myscore;
extern int die1, die2;
extern int tomove;      // ME or YOU; 0 before the first turn; -1 after ESC or Arrange

constexpr int PROMPTBYTES = 128;
extern char promptbuf[PROMPTBYTES];  // the prompt line of play, at most 80 characters shown

extern const char* const greetings[4];

// The current opponent's jingle.
void jingle();

// Every global of the game (board, rules, dice, turn, opponent) back to its state at
// program start, for tests.
void resetgame();

}  // namespace game
