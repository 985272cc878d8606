// The board on the screen: frame, points and stones, numbers, cube, dice areas, pip counts.
#pragma once

namespace display {

extern const char* const titletext;   // "The Quorrelby Game of TABULORIX" and the version text

void drawframe(const char* text);
void drawpoint(int p);
int nextrow(int r);
void redrawboard();
void cleardice();
void centrecube();
void showbar();
void showmycube(int v);
void showyourcube(int v);
void clearmycube();
void clearyourcube();
int mypips();
int yourpips();

}  // namespace display
