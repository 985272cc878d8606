// One run of the program, as platform/browserpage.cpp sees the page (Module.page): the
// terminal's input queued in the pieces it came in, the waits as promises that a key or a timer
// settles, the sound, and the news that the program is done.
import { test } from './testmode.js';

export class Program {
  constructor(terminal, sound, onended) {
    this.terminal = terminal;
    this.sound = sound;
    this.onended = onended;
    this.pieces = [];   // Uint8Array each, oldest first
    this.wake = null;   // settles the wait in progress
    this.timer = null;
    this.over = false;
    this.printed = false;   // it wrote to standard output (a fatal error's words)
    this.onwait = null;     // told when the program starts to wait for input
    this.module = null;     // the program's module, once it runs
  }

  // From the page: what the terminal sent at one time.
  input(bytes) {
    if (this.over || bytes.length === 0) return;
    this.pieces.push(bytes);
    if (this.wake) this.wake();
  }

  // The program's side.
  write(bytes) {
    this.terminal.write(bytes);
  }

  inputlength() {
    return this.pieces.length ? this.pieces[0].length : 0;
  }

  takeinput() {
    return this.pieces.shift();
  }

  // Ends when input comes or after ms (never, for a negative ms).
  wait(ms) {
    if (this.pieces.length) return Promise.resolve();
    this.onwait?.();
    return new Promise(resolve => {
      this.wake = () => {
        if (this.timer !== null) clearTimeout(this.timer);
        this.timer = null;
        this.wake = null;
        resolve();
      };
      if (ms >= 0) this.timer = setTimeout(this.wake, ms);
    });
  }

  sleep(ms) {
    return new Promise(resolve => {
      this.timer = setTimeout(() => {
        this.timer = null;
        resolve();
      }, ms);
    });
  }

  audible() {
    return this.sound.running();
  }

  play(samples, rate, firstnote, notes) {
    this.sound.play(samples, rate, firstnote, notes);
  }

  decoded(code) {
    if (test) test.keys.push(code);
  }

  // Called while the program is still on its way out: the page takes over once it is out.
  ended() {
    if (this.over) return;
    this.over = true;
    this.pieces = [];
    if (test) test.ended++;
    queueMicrotask(() => this.onended());
  }
}
