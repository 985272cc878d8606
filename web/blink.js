// The blink attribute.  xterm.js keeps it in its buffer (SGR 5) but draws no blinking, so each
// run of blinking cells gets a decoration: a box of the cells' own background over them that
// a CSS animation shows half the time.  Only runs that blink now have one; without them
// nothing runs.
export class Blinker {
  constructor(terminal, palette, background) {
    this.terminal = terminal;
    this.palette = palette;       // the sixteen colours, '#rrggbb'
    this.background = background; // the default background
    this.runs = new Map();        // 'row,col,width,colour' -> decoration
    terminal.onWriteParsed(() => this.update());
  }

  colour(cell) {
    if (cell.isInverse()) {
      if (cell.isFgPalette() && cell.getFgColor() < 16) return this.palette[cell.getFgColor()];
      return this.palette[7];
    }
    if (cell.isBgPalette() && cell.getBgColor() < 16) return this.palette[cell.getBgColor()];
    return this.background;
  }

  update() {
    const buffer = this.terminal.buffer.active;
    const cell = buffer.getNullCell();
    const wanted = new Map();
    for (let row = 0; row < this.terminal.rows; row++) {
      const line = buffer.getLine(buffer.viewportY + row);
      if (!line) continue;
      let start = -1, colour = '';
      for (let col = 0; col <= this.terminal.cols; col++) {
        const blinking = col < this.terminal.cols && line.getCell(col, cell) && cell.isBlink();
        const here = blinking ? this.colour(cell) : '';
        if (start >= 0 && here !== colour) {
          wanted.set(`${row},${start},${col - start},${colour}`, { row, col: start, width: col - start, colour });
          start = -1;
        }
        if (blinking && start < 0) {
          start = col;
          colour = here;
        }
      }
    }
    for (const [key, decoration] of this.runs) {
      if (!wanted.has(key)) {
        decoration.dispose();
        this.runs.delete(key);
      }
    }
    for (const [key, run] of wanted) {
      if (this.runs.has(key)) continue;
      const marker = this.terminal.registerMarker(buffer.viewportY + run.row - buffer.baseY - buffer.cursorY);
      const decoration = marker && this.terminal.registerDecoration({ marker, x: run.col, width: run.width, layer: 'top' });
      if (!decoration) {
        marker?.dispose();
        continue;
      }
      decoration.onDispose(() => marker.dispose());
      decoration.onRender(element => {
        element.classList.add('dorvale-blink');
        element.style.backgroundColor = run.colour;
      });
      this.runs.set(key, decoration);
    }
  }

  clear() {
    for (const decoration of this.runs.values()) decoration.dispose();
    this.runs.clear();
  }
}
