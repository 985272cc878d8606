// Shows a text file page by page in a framed window, with PgUp to go back.
#pragma once

namespace slat {

void typeafile(const char* path, int fill, int left, int top, int right, int bottom);

}  // namespace slat
