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
  // Cells are whole device pixels, so the size is not in proportion to the font: the largest
  // size that fits, found by halving between one that fits and one that does not.
  const guess = terminal.options.fontSize *
    Math.min(window.innerWidth / screen.offsetWidth, window.innerHeight / screen.offsetHeight);
  let low = SMALLEST, high = Math.ceil(guess * 1.25 / STEP) * STEP + STEP;
  while (high - low > STEP) {
    const middle = Math.round((low + high) / 2 / STEP) * STEP;
    if (fits(terminal, middle)) low = middle;
    else high = middle;
  }
  terminal.options.fontSize = low;
}
