// The board model drawn through the display, both at their start values.
#pragma once

#include "display/board.h"
#include "support/fixtures.h"

using DisplayTest = LayerTest<display::resetdisplay>;
