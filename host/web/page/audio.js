// The speaker: the program's tones as square waves in WebAudio, ramped in
// and out as the window's tone generator does. The audio context is made at
// the first key or tap, as browsers allow sound only after one. It rests
// (is suspended) once no tone has sounded for a while, since a running
// context keeps the browser's audio process busy even in silence, and is
// resumed for the next tone; tones begin and end on silence, so neither
// the rest nor the resumption clicks.
import { runtime } from './runtime.js';
import { sleepThrough } from './waking.js';

let audio = null;
let audioEnd = 0;  // when the last tone scheduled ends, in the context's time
let resting = false;  // suspended by this page, not by the browser
let restTimer = null;
const rampSeconds = 0.004;  // the window's generator ramps its tones as long
const amplitude = 6000 / 32767;
const restAfterSeconds = 2;

function noteForTests() {
  if (runtime.test) runtime.test.state.audio = audio;
}

// The context suspended once the last tone has ended and nothing followed.
function restSoon() {
  if (restTimer !== null) clearTimeout(restTimer);
  const untilEnd = Math.max(0, audioEnd - audio.currentTime);
  restTimer = setTimeout(() => {
    restTimer = null;
    if (audio.state !== 'running' || audio.currentTime < audioEnd) return;
    resting = true;
    audio.suspend().catch(() => { resting = false; });
  }, (untilEnd + restAfterSeconds) * 1000);
}

export function startAudio() {
  if (audio !== null) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try {
    audio = new Context();
  } catch (e) {
    audio = null;
    return;
  }
  noteForTests();
  restSoon();
}

// At a key: the context made, or woken where the browser held it until a
// key (a rest of this page's own lasts until the next tone).
export function wakeAudio() {
  startAudio();
  if (audio !== null && audio.state === 'suspended' && !resting) audio.resume().then(restSoon, () => {});
}

function schedule(frequency, seconds) {
  const start = Math.max(audio.currentTime, audioEnd);
  const oscillator = audio.createOscillator();
  oscillator.type = 'square';
  oscillator.frequency.value = frequency;
  const gain = audio.createGain();
  const ramp = Math.min(rampSeconds, seconds / 2);
  gain.gain.setValueAtTime(0, start);
  gain.gain.linearRampToValueAtTime(amplitude, start + ramp);
  gain.gain.setValueAtTime(amplitude, start + seconds - ramp);
  gain.gain.linearRampToValueAtTime(0, start + seconds);
  oscillator.connect(gain);
  gain.connect(audio.destination);
  oscillator.start(start);
  oscillator.stop(start + seconds);
  audioEnd = start + seconds;
  restSoon();
  return { frequency: oscillator.frequency.value, type: oscillator.type, seconds };
}

export function tone(frequency, hundredths, wakeUp) {
  const seconds = hundredths / 100;
  const test = runtime.test;
  const audible = audio !== null && frequency > 0 && frequency < audio.sampleRate / 2;
  if (audible && audio.state === 'running') {
    const scheduled = schedule(frequency, seconds);
    if (test) test.toned(frequency, hundredths, scheduled);
  } else if (audible && audio.state === 'suspended') {
    // Resting: the tone sounds as soon as the context runs again.
    resting = false;
    audio.resume().then(() => {
      const scheduled = schedule(frequency, seconds);
      if (test) test.toned(frequency, hundredths, scheduled);
    }, () => { if (test) test.toned(frequency, hundredths, null); });
  } else if (test) {
    test.toned(frequency, hundredths, null);
  }
  sleepThrough(hundredths * 10, wakeUp);
}
