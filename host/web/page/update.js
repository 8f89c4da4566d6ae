// New versions of the page. The service worker (sw.js) keeps one build
// whole; a new build's worker waits until the page lets it take over: at
// the next start, before the program runs, or at once when the user asks
// (the program ends first, saving its screens as at Quit).
let registration = null;

function notice() { return document.getElementById('update'); }

// Lets the worker take over; false when it has not within a few seconds
// (it went redundant): the page then goes on with the build it has.
function takeOver(worker) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), 3000);
    navigator.serviceWorker.addEventListener('controllerchange', () => { clearTimeout(timer); resolve(true); },
                                             { once: true });
    worker.postMessage('take over');
  });
}

function whenInstalled(worker, then) {
  if (worker.state === 'installed') then();
  else worker.addEventListener('statechange', () => { if (worker.state === 'installed') then(); });
}

// Called before the program starts: true when a new build waits, has been
// let in and the page is loading again (the program must not start).
//
// The tab's icon is asked for only after that: a browser's own load of it,
// made while a new worker is taking over, can hold the take-over up for
// good.
export async function takeWaitingBuild() {
  const taken = await takeWaitingWorker();
  if (!taken) {
    const icon = document.getElementById('icon');
    if (icon) icon.href = icon.dataset.icon;
  }
  return taken;
}

async function takeWaitingWorker() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return false;
  let waiting = null;
  try {
    waiting = (await navigator.serviceWorker.getRegistration())?.waiting ?? null;
  } catch (e) {
    return false;  // no workers here (private mode): the page runs from the network
  }
  if (waiting === null || !navigator.serviceWorker.controller || !(await takeOver(waiting))) return false;
  location.reload();
  return true;
}

// While the program runs: the worker registered (which looks for a new
// build), and a new build that arrives announced, with a control that ends
// the program (its screens saved) and starts the new one.
export async function watchForNewBuilds(endProgram) {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  try {
    registration = await navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
  } catch (e) {
    return;
  }
  const offer = (worker) => whenInstalled(worker, () => {
    if (!navigator.serviceWorker.controller || !notice()) return;
    notice().hidden = false;
    document.getElementById('update-now').onclick = async () => {
      await endProgram();
      if (await takeOver(worker)) location.reload();
    };
  });
  if (registration.waiting) offer(registration.waiting);
  registration.addEventListener('updatefound', () => { if (registration.installing) offer(registration.installing); });
}
