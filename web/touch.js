// On a touch screen (a coarse pointer): a row of keys beside the board for the question the game
// asks, big enough for a thumb, and the board and the keys sharing the whole screen, the keys
// under the board in portrait and beside it in landscape, whichever leaves the board larger.
import { fitfont } from './fit.js';

const coarse = window.matchMedia('(pointer: coarse)');
// The smallest key, in CSS pixels: a thumb's width, and the gap between keys.
export const KEYPX = 48;
const GAPPX = 4;
// The room kept for the keys when the board's size is decided: two rows of keys under it, or
// two columns of a little more beside it.
const BANDPX = 2 * (KEYPX + GAPPX) + GAPPX;
const SIDEPX = 2 * (KEYPX + 24 + GAPPX) + GAPPX;

export class Touchkeys {
  constructor(element, terminal, send) {
    this.element = element;   // the row's container, under the board in the page
    this.terminal = terminal;
    this.send = send;         // the bytes of a key, as typed
    this.shown = '';          // the keys shown, as one string, to leave the same row alone
    this.count = 0;
    coarse.addEventListener('change', () => this.onchange?.());
  }

  get on() {
    return coarse.matches;
  }

  // The keys of the question now asked ({ label, name, data } each, as questions.js gives them).
  show(keys) {
    const shown = JSON.stringify(keys);
    if (shown === this.shown) return;
    this.shown = shown;
    this.count = keys.length;
    this.element.replaceChildren(...keys.map(k => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = k.label;
      if (k.name !== k.label) {
        button.setAttribute('aria-label', k.name);
        // The word under a letter: "Y" shows "Yes" too.
        if (k.label.length === 1 && /[A-Z]/.test(k.label)) {
          const word = document.createElement('small');
          word.textContent = k.name;
          button.append(word);
        }
      }
      button.dataset.key = k.data;
      button.addEventListener('click', () => this.send(k.data));
      return button;
    }));
    this.arrange();
  }

  // The board's font and where the keys go, for the window's size now.
  layout() {
    const page = document.documentElement;
    page.classList.toggle('touch', this.on);
    this.element.hidden = !this.on;
    if (this.on) this.terminal.textarea?.setAttribute('inputmode', 'none');  // no soft keyboard over the board
    else this.terminal.textarea?.removeAttribute('inputmode');
    const width = window.innerWidth, height = window.innerHeight;
    if (!this.on) {
      fitfont(this.terminal, width, height);
      return;
    }
    const below = fitfont(this.terminal, width, height - BANDPX);
    const beside = fitfont(this.terminal, width - SIDEPX, height);
    this.side = beside > below;
    if (!this.side) fitfont(this.terminal, width, height - BANDPX);
    page.classList.toggle('touch-side', this.side);
    this.arrange();
  }

  // The keys in a grid that fills the room left beside the board, each cell about square.
  arrange() {
    if (!this.on || !this.count) return;
    const board = this.terminal.element.getBoundingClientRect();
    const w = this.side ? window.innerWidth - board.width : window.innerWidth;
    const h = this.side ? window.innerHeight : window.innerHeight - board.height;
    let columns = Math.max(1, Math.min(this.count, Math.round(Math.sqrt(this.count * w / h))));
    while (columns > 1 && w / columns < KEYPX + GAPPX) columns--;
    while (columns < this.count && h / Math.ceil(this.count / columns) < KEYPX + GAPPX) columns++;
    this.element.style.gridTemplateColumns = `repeat(${columns}, 1fr)`;
    this.element.style.gridTemplateRows = `repeat(${Math.ceil(this.count / columns)}, 1fr)`;
  }
}
