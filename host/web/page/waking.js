// Sleeping and waking: the program's sleeping calls hand over a wakeUp,
// called here when a key comes, a timer ends or the program is told to stop.
import { runtime } from './runtime.js';

let sleeper = null;  // {wakeUp, wakeOnKey, timer}
const yieldChannel = new MessageChannel();
yieldChannel.port1.onmessage = () => wake();

export function wake() {
  if (sleeper === null) return;
  const s = sleeper;
  sleeper = null;
  if (s.timer !== null) clearTimeout(s.timer);
  if (runtime.test) runtime.test.woke();
  s.wakeUp();
}

// milliseconds 0: a yield, the browser draws and hands over waiting events
// first; below 0: until a key.
export function sleep(milliseconds, wakeOnKey, wakeUp) {
  const test = runtime.test;
  sleeper = { wakeUp, wakeOnKey: wakeOnKey !== 0, timer: null };
  if (milliseconds === 0) {
    if (test) test.yielded();
    yieldChannel.port2.postMessage(0);
  } else if (milliseconds > 0) {
    if (test) test.waited(milliseconds);
    if (test && test.holdsPause()) {
      test.holdPause(() => wake());
    } else {
      sleeper.timer = setTimeout(wake, milliseconds);
    }
  } else if (test) {
    test.waitingForKey();
  }
}

// A sleep that no key ends, as while a tone sounds.
export function sleepThrough(milliseconds, wakeUp) {
  sleeper = { wakeUp, wakeOnKey: false, timer: null };
  if (runtime.test) runtime.test.waited(milliseconds);
  sleeper.timer = setTimeout(wake, milliseconds);
}

export function keyTyped() {
  if (sleeper !== null && sleeper.wakeOnKey) wake();
}
