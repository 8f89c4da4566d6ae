// The program's clock: the browser's local time, or the test build's
// fixed clock.
import { runtime } from './runtime.js';

export function clock(fields) {
  const test = runtime.test;
  const fixed = test && test.fixedClock() ? test.fixedClock() : null;
  const at = runtime.module.HEAP32.subarray(fields >> 2, (fields >> 2) + 7);
  if (fixed !== null) {
    at.set(fixed);
    return;
  }
  const now = new Date();
  at[0] = now.getFullYear();
  at[1] = now.getMonth() + 1;
  at[2] = now.getDate();
  at[3] = now.getHours();
  at[4] = now.getMinutes();
  at[5] = now.getSeconds();
  at[6] = Math.floor(now.getMilliseconds() / 10);
}
