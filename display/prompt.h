// The two lines under the board: statements on the message row, questions on the question row,
// both from the prompt column; and the prompt line of play that is built up in promptbuf.
#pragma once

namespace display {

constexpr int PROMPTCOL = 5;
constexpr int MESSAGEROW = 22;
constexpr int QUESTIONROW = 23;

constexpr int PROMPTBYTES = 128;
extern char promptbuf[PROMPTBYTES];  // the prompt line of play, at most 80 characters shown

// Copies text into promptbuf, cut to PROMPTBYTES - 1 characters; promptbuf itself is left alone.
void setprompt(const char* text);
// Appends text to promptbuf as far as it has room; the rest is cut.
void appendprompt(const char* text);

}  // namespace display
