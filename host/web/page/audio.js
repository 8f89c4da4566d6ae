// The speaker: the program's tones as square waves in WebAudio, ramped in
// and out as the window's tone generator does. The audio context is made at
// the first key or tap, as browsers allow sound only after one.
import { runtime } from './runtime.js';
import { sleepThrough } from './waking.js';

let audio = null;
let audioEnd = 0;  // when the last tone scheduled ends, in the context's time
const rampSeconds = 0.004;  // the window's generator ramps its tones as long
const amplitude = 6000 / 32767;

export function startAudio() {
  if (audio !== null) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try {
    audio = new Context();
  } catch (e) {
    audio = null;
  }
}

// At a key: the context made, or woken where the browser held it.
export function wakeAudio() {
  startAudio();
  if (audio !== null && audio.state === 'suspended') audio.resume();
}

export function tone(frequency, hundredths, wakeUp) {
  const seconds = hundredths / 100;
  let scheduled = null;
  if (audio !== null && audio.state === 'running' && frequency > 0 && frequency < audio.sampleRate / 2) {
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
    scheduled = { frequency: oscillator.frequency.value, type: oscillator.type, seconds };
  }
  if (runtime.test) runtime.test.toned(frequency, hundredths, scheduled);
  sleepThrough(hundredths * 10, wakeUp);
}
