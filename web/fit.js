// The font size at which the terminal's 80x25 cells fill as much of the window as they can
// without running past it: the terminal keeps its size in cells, only its cells grow.
const SMALLEST = 4;
const STEP = 0.25;

function fits(terminal, font) {
  terminal.options.fontSize = font;
  const screen = terminal.element.querySelector('.xterm-screen');
  return screen.offsetWidth <= window.innerWidth && screen.offsetHeight <= window.innerHeight;
}

export function fitfont(terminal) {
  const screen = terminal.element.querySelector('.xterm-screen');
  if (!screen.offsetWidth || !screen.offsetHeight) return;
  // Cells are whole device pixels, so the size is only nearly in proportion to the font: a
  // guess in proportion, then a step at a time to the largest size that fits.  Each size
  // tried is drawn afresh, so the steps are few.
  const ratio = Math.min(window.innerWidth / screen.offsetWidth, window.innerHeight / screen.offsetHeight);
  let font = Math.max(SMALLEST, Math.floor(terminal.options.fontSize * ratio / STEP) * STEP);
  if (fits(terminal, font)) {
    while (fits(terminal, font + STEP)) font += STEP;
  } else {
    while (font > SMALLEST && !fits(terminal, font - STEP)) font -= STEP;
    font = Math.max(SMALLEST, font - STEP);
  }
  terminal.options.fontSize = font;
}
