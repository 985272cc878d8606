// Which key presses are the game's and which the browser keeps: the game takes only the keys it
// reads (README, "In a browser"), so that F11, F12, Alt-Left, Ctrl-R, Ctrl-L and the rest do
// what they do in any page.

// Keys without Ctrl, Alt or Cmd that the game reads by name; Shift-Tab is not among them, it
// takes the focus out of the board.
const NAMED = new Set(['Enter', 'Backspace', 'Escape', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
  'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete']);
// Ctrl with a letter: the interrupt key, and the two that clear a typed line.
const CTRLLETTERS = new Set(['KeyC', 'KeyU', 'KeyX']);
const MODIFIERS = new Set(['Alt', 'AltGraph', 'Control', 'Shift', 'Meta', 'OS', 'CapsLock', 'NumLock']);

export const functionkey = key => /^F([1-9]|10)$/.test(key);

// True when the key press is to reach the game (through xterm.js), false when it is the
// browser's.  Modifier keys alone, dead keys and an input method's keys are xterm.js's to
// handle, so they count as the game's.
export function gamekey(event) {
  const { key, code } = event;
  if (MODIFIERS.has(key) || key === 'Dead' || key === 'Process' || key === 'Unidentified' || event.isComposing)
    return true;
  if (functionkey(key)) return !event.metaKey;      // F1-F10 plain and with Shift, Ctrl or Alt
  if (/^F\d+$/.test(key)) return false;              // F11 (full screen), F12 (developer tools), ...
  // A character typed with AltGr (which Windows reports as Ctrl and Alt as well).
  if (key.length === 1 && event.getModifierState?.('AltGraph')) return true;
  if (event.metaKey) return false;                    // Cmd and the Windows key: the desktop's
  if (event.ctrlKey) return !event.altKey && CTRLLETTERS.has(code);
  // Alt with a letter, wherever the layout puts it (and Option-letter on a Mac, which makes
  // another character); Alt with anything else (Alt-Left is back) is the browser's.
  if (event.altKey) return /^Key[A-Z]$/.test(code);
  if (key === 'Tab') return !event.shiftKey;
  // What is typed (letters, digits, punctuation, Space) and the editing and cursor keys.
  return [...key].length === 1 || NAMED.has(key);
}

// Ctrl-C or Ctrl-Shift-C, which copy when text is selected.
export const copykey = event =>
  event.ctrlKey && !event.altKey && !event.metaKey && event.code === 'KeyC';

// Shift-F12, which puts the position in words for a screen reader (describe.js).
export const describekey = event =>
  event.key === 'F12' && event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
