// Shows a text file page by page in a framed window, with PgUp to go back.
#pragma once

#include <cstddef>

namespace slat {

void typeafile(const char* path, int fill, int left, int top, int right, int bottom);

// The most file offsets the page-start stack held during the last typeafile: one per page
// shown forwards in a pass, so tests and benchmarks can see that nothing else grows.
extern std::size_t pagestackpeak;

}  // namespace slat
