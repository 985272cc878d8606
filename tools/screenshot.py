#!/usr/bin/python3
"""Renders a terminal screen captured with `tmux capture-pane -e -p` as a PNG picture.

    tmux -L s capture-pane -e -p -t 0 > board.ansi
    /usr/bin/python3 tools/screenshot.py board.ansi doc/board.png

Needs Debian's python3-pyte, python3-pil and fonts-dejavu-core.
"""
import sys

import pyte
from PIL import Image, ImageDraw, ImageFont

COLS, ROWS = 80, 25
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
BOLDFONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"

# The sixteen colours of a PC text screen, as the game's attributes ask for them.
NAMED = {
    "black": (0, 0, 0), "red": (170, 0, 0), "green": (0, 170, 0), "brown": (170, 85, 0),
    "yellow": (170, 85, 0), "blue": (0, 0, 170), "magenta": (170, 0, 170), "cyan": (0, 170, 170),
    "white": (170, 170, 170), "brightblack": (85, 85, 85), "brightred": (255, 85, 85),
    "brightgreen": (85, 255, 85), "brightbrown": (255, 255, 85), "brightyellow": (255, 255, 85),
    "brightblue": (85, 85, 255), "brightmagenta": (255, 85, 255), "brightcyan": (85, 255, 255),
    "brightwhite": (255, 255, 255),
}


def colour(value, default):
    if value == "default":
        return default
    if value in NAMED:
        return NAMED[value]
    try:
        return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))
    except ValueError:
        return default


def render(ansi, out):
    screen = pyte.Screen(COLS, ROWS)
    stream = pyte.Stream(screen)
    # The capture ends every row with a line feed; the last one must not scroll the screen.
    stream.feed(ansi.rstrip("\n").replace("\n", "\r\n"))
    size = 18
    font = ImageFont.truetype(FONT, size)
    bold = ImageFont.truetype(BOLDFONT, size)
    cw = round(font.getlength("M"))
    ch = round(size * 1.25)
    image = Image.new("RGB", (COLS * cw, ROWS * ch), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    for y in range(ROWS):
        line = screen.buffer[y]
        for x in range(COLS):
            cell = line[x]
            # The bright foregrounds arrive as their base colour with bold set.
            fgname = "bright" + cell.fg if cell.bold and cell.fg in NAMED else cell.fg
            fg = colour(fgname, NAMED["white"])
            bg = colour(cell.bg, NAMED["black"])
            if cell.reverse:
                fg, bg = bg, fg
            draw.rectangle([x * cw, y * ch, (x + 1) * cw - 1, (y + 1) * ch - 1], fill=bg)
            if cell.data.strip():
                # Shades and blocks fill the cell, as they did on the PC.
                draw.text((x * cw, y * ch), cell.data, font=bold if cell.bold else font, fill=fg)
    image.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: screenshot.py CAPTURE.ansi OUT.png")
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        render(f.read(), sys.argv[2])
