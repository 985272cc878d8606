// What the browser tests (web/tests/) read besides the screen, kept only when the page's
// address asks for it with ?test: the keys the program decoded, the sound it handed to the
// audio clock, the bells, its runs, and every timer and animation frame still pending in the tab.  This
// module is imported first, so the count covers xterm.js and the program too.
export const test = new URLSearchParams(location.search).has('test') ? {
  keys: [],        // getkey's codes, as the key decoder gave them
  copied: [],      // the texts that Ctrl-C copied
  audio: [],       // each run of samples started: when (audio clock), at (page clock), rate,
                   // which notes, the samples
  runs: 0,         // programs started
  ended: 0,        // programs that gave the terminal back
  bells: 0,        // the terminal's bell rung
  renderer: '',    // 'webgl', or 'dom' where WebGL is missing
  timers: new Set(),
  frames: new Set(),
  fired: 0,        // timer and animation-frame callbacks run so far
  sound: null,     // the page's sound, for its nodes and its audio context
  program: null,   // the run in progress
  synced: 0,       // the program's files sent on to the browser's storage (with &keep)
  downloads: [],   // the files handed to the player: name and text
} : null;

if (test) {
  window.dorvaleTest = test;
  const { setTimeout: set, clearTimeout: clear, setInterval: every, clearInterval: stop,
          requestAnimationFrame: frame, cancelAnimationFrame: cancel } = window;
  window.setTimeout = (fn, ms, ...args) => {
    const id = set((...a) => { test.timers.delete(id); test.fired++; if (typeof fn === 'function') fn(...a); }, ms, ...args);
    test.timers.add(id);
    return id;
  };
  window.clearTimeout = id => { test.timers.delete(id); clear(id); };
  window.setInterval = (fn, ms, ...args) => {
    const id = every((...a) => { test.fired++; if (typeof fn === 'function') fn(...a); }, ms, ...args);
    test.timers.add(id);
    return id;
  };
  window.clearInterval = id => { test.timers.delete(id); stop(id); };
  window.requestAnimationFrame = fn => {
    const id = frame(t => { test.frames.delete(id); test.fired++; fn(t); });
    test.frames.add(id);
    return id;
  };
  window.cancelAnimationFrame = id => { test.frames.delete(id); cancel(id); };
  // The program waits for input, and all that was typed has been taken.
  test.waiting = () => !!test.program && !test.program.over && test.program.wake !== null &&
                       test.program.pieces.length === 0;
  // What is left running once the program has ended: the tests want all of it zero.
  test.running = () => ({
    timers: test.timers.size,
    frames: test.frames.size,
    sources: test.sound ? test.sound.sources.size : 0,
    audio: test.sound && test.sound.context ? test.sound.context.state : 'none',
  });
}
