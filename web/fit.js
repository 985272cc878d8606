// The font size at which the terminal's 80x25 cells fill as much of the window as they can
// without running past it: the terminal keeps its size in cells, only its cells grow.
const SMALLEST = 4;
const STEP = 0.25;

function fits(terminal, font, width, height) {
  terminal.options.fontSize = font;
  const screen = terminal.element.querySelector('.xterm-screen');
  return screen.offsetWidth <= width && screen.offsetHeight <= height;
}

// Within width x height (the window, unless the page keeps room beside the board); returns the
// size chosen.
export function fitfont(terminal, width = window.innerWidth, height = window.innerHeight) {
  const screen = terminal.element.querySelector('.xterm-screen');
  if (!screen.offsetWidth || !screen.offsetHeight) return terminal.options.fontSize;
  // Cells are whole device pixels, so the size is only nearly in proportion to the font: a
  // guess in proportion, then a step at a time to the largest size that fits.  Each size
  // tried is drawn afresh, so the steps are few.
  const ratio = Math.min(width / screen.offsetWidth, height / screen.offsetHeight);
  let font = Math.max(SMALLEST, Math.floor(terminal.options.fontSize * ratio / STEP) * STEP);
  if (fits(terminal, font, width, height)) {
    while (fits(terminal, font + STEP, width, height)) font += STEP;
  } else {
    while (font > SMALLEST && !fits(terminal, font - STEP, width, height)) font -= STEP;
    font = Math.max(SMALLEST, font - STEP);
  }
  terminal.options.fontSize = font;
  return font;
}
