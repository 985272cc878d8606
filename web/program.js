// One run of the program, as platform/browserpage.cpp sees the page (Module.page): the
// terminal's input queued in the pieces it came in, the waits as promises that a key or a timer
// settles, the sound, and the news that the program is done.
import { test } from './testmode.js';

// Where the program keeps its files (its XDG folders are under it), mounted on the browser's
// storage.  The page's tests keep nothing unless their address asks for it with &keep, so that
// one test's game is never offered to the next.
const KEPT = '/home/web_user/.local';
const keeping = !test || new URLSearchParams(location.search).has('keep');

// The storage's reads and writes, one after the other and across the runs of the program: a
// run that starts after Quit reads what the last one wrote, once it is written.
let storage = Promise.resolve();
function instorage(step) {
  storage = storage.then(step).catch(error => console.warn('Dorvale: the browser\'s storage:', error));
  return storage;
}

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

  // The program's files, read from the browser's storage before it looks for its save.  Asked
  // once, the browser may keep the storage even when it runs short of room.
  openfiles(FS, IDBFS) {
    if (!keeping) return Promise.resolve();
    return instorage(() => new Promise(resolve => {
      FS.mkdirTree(KEPT);
      FS.mount(IDBFS, {}, KEPT);
      this.fs = FS;
      FS.syncfs(true, error => {
        if (error) console.warn('Dorvale: the saved game could not be read from the browser\'s storage:', error);
        resolve();
      });
      navigator.storage?.persist?.().catch(() => {});
    }));
  }

  // A file was written: the change goes on to the browser's storage.  Also when the page is
  // hidden, which may be the last chance before it is closed.
  filechanged() {
    this.sync();
  }

  sync() {
    const fs = this.fs;
    if (!fs || this.syncing) {
      if (fs) this.again = true;
      return storage;
    }
    this.syncing = true;
    return instorage(() => new Promise(resolve => {
      fs.syncfs(false, error => {
        if (error) console.warn('Dorvale: the game could not be saved in the browser\'s storage:', error);
        this.syncing = false;
        if (test) test.synced++;
        resolve();
        if (this.again) {
          this.again = false;
          this.sync();
        }
      });
    }));
  }

  // A file for the player to keep: downloaded.
  download(name, bytes) {
    if (test) test.downloads.push({ name, text: new TextDecoder().decode(bytes) });
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    URL.revokeObjectURL(url);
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
