// The console library: screen, markup output, keyboard and tones, video start-up, the
// attribute setup screen and the pager.  It knows nothing of any game.
#pragma once

#include "slat/attrscreen.h"
#include "slat/clicks.h"
#include "slat/keyboard.h"
#include "slat/markup.h"
#include "slat/pager.h"
#include "slat/screen.h"
#include "slat/video.h"
