// Shows a text file page by page in a framed window, with PgUp to go back.
#pragma once

#include <cstddef>

namespace slat {

// Shows the file at path in a frame round (left, top)-(right, bottom), screen coordinates of
// the inside, one page at a time: any key goes on, PgUp or 9 goes back a page, Esc and Ctrl-C
// leave.  fill 1 joins the lines of a paragraph and breaks them at the window's width; 0 shows
// them as they are, broken where too long.  A file that cannot be opened or read is reported in
// the window and waits for a key.  The screen is saved before and given back after.  A window
// under 46 columns or 2 rows inside, or no memory for the line buffers, ends the program with
// status 1.
void typeafile(const char* path, int fill, int left, int top, int right, int bottom);

// The most file offsets the page-start stack held during the last typeafile: one per page
// shown forwards in a pass, so tests and benchmarks can see that nothing else grows.
extern std::size_t pagestackpeak;

}  // namespace slat
