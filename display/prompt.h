// The two lines under the board: statements on the message row, questions on the question row,
// both from the prompt column; and the prompt line of play that is built up piece by piece.
#pragma once

namespace display {

constexpr int PROMPTCOL = 5;
constexpr int MESSAGEROW = 22;
constexpr int QUESTIONROW = 23;

// A text (with markup) shown on a row from the prompt column, the rest of the row cleared and
// the cursor shown after it (printat).
void message(const char* text);
void question(const char* text);
// The row blank from the prompt column on.
void clearmessage();
void clearquestion();

// The prompt line of play, built up in pieces (the roll prompt, the computer's moves, the
// stone being arranged): at most PROMPTBYTES - 1 characters, the rest cut.
constexpr int PROMPTBYTES = 128;
class promptline {
public:
    void set(const char* text);
    void append(const char* text);
    const char* text() const { return buffer; }

private:
    char buffer[PROMPTBYTES] = "";
};

}  // namespace display
