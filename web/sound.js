// The speaker on the page's audio clock.  The program hands over a whole run of the square
// wave's samples at a time (platform/browser.cpp); each run starts as soon as the one before
// it has ended, so the notes of one sequence follow each other sample for sample.
import { test } from './testmode.js';

// Silence after the last sound before the audio clock is stopped: a running one renders
// silence all the while, at a cost in two processes.  The next sound starts it again.
const RESTMS = 1000;

export class Sound {
  constructor() {
    this.context = null;
    this.end = 0;             // when the last run ends, on the audio clock
    this.sources = new Set(); // nodes scheduled or playing
    this.resting = false;     // suspended by us after a silence, not waiting for a gesture
    this.waking = false;      // started again after a rest, and not running yet
    this.rest = null;         // the timer that suspends it
    if (test) test.sound = this;
  }

  // A browser lets a page sound only after a gesture: the first key press starts the audio.
  start() {
    if (!this.context) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      try {
        this.context = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
      } catch {
        this.context = new AudioContext();
      }
      this.end = 0;
      this.restlater();
    }
    // Still held back until a gesture the browser counts (Esc is none); resting is not that.
    if (this.context.state === 'suspended' && !this.resting) this.context.resume().catch(() => {});
  }

  // A clock at rest or on its way back from one counts as running: what is scheduled on it
  // meanwhile plays as soon as it runs, and a resume can take longer than a chirp lasts.
  running() {
    return this.context !== null &&
           (this.context.state === 'running' || this.resting || this.waking);
  }

  // What is to sound next: the clock started again if it rests.
  wake() {
    if (this.rest !== null) clearTimeout(this.rest);
    this.rest = null;
    if (this.resting) {
      this.resting = false;
      this.waking = true;
      const context = this.context;
      context.resume().catch(() => {}).finally(() => {
        if (this.context === context) this.waking = false;
      });
    }
  }

  // Rest after a silence from now, unless something sounds meanwhile.
  restlater() {
    if (this.rest !== null) clearTimeout(this.rest);
    this.rest = setTimeout(() => {
      this.rest = null;
      if (this.sources.size || this.context?.state !== 'running') return;
      this.resting = true;
      this.context.suspend().catch(() => {});
    }, RESTMS);
  }

  track(source) {
    this.sources.add(source);
    source.onended = () => {
      source.disconnect();
      this.sources.delete(source);
      if (!this.sources.size && this.context) this.restlater();
    };
  }

  // Int16 samples; they may be a view of the program's memory, so they are copied at once.
  play(samples, rate, firstnote, notes) {
    const context = this.context;
    if (!this.running() || samples.length === 0) return;
    this.wake();
    const buffer = context.createBuffer(1, samples.length, rate);
    const data = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; i++) data[i] = samples[i] / 32768;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    const when = Math.max(context.currentTime, this.end);
    source.start(when);
    this.end = when + samples.length / rate;
    this.track(source);
    if (test) {
      test.audio.push({ when, now: context.currentTime, at: performance.now(), rate: buffer.sampleRate, firstnote, notes,
                        samples: Array.from(data, v => Math.round(v * 32768)) });
    }
  }

  // The terminal's bell: a short beep, as a terminal with an audible bell gives.
  bell() {
    if (!this.running()) return;
    this.wake();
    const context = this.context;
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = 800;
    gain.gain.value = 0.1;
    oscillator.connect(gain).connect(context.destination);
    const when = context.currentTime;
    oscillator.start(when);
    oscillator.stop(when + 0.1);
    this.track(oscillator);
  }

  // Everything stopped and the audio clock let go; the next key press starts a new one.
  close() {
    if (this.rest !== null) clearTimeout(this.rest);
    this.rest = null;
    this.resting = false;
    this.waking = false;
    for (const source of this.sources) {
      source.onended = null;
      try { source.stop(); } catch { /* never started */ }
      source.disconnect();
    }
    this.sources.clear();
    if (this.context) this.context.close().catch(() => {});
    this.context = null;
    this.end = 0;
  }
}
