// A screen's link on the page: the link the page was opened with (what
// follows '#'), the Link control that copies the link of the screen on
// display and shows it, a link that cannot be read named under the picture,
// and the embedded page (`embed` among the link's parameters): the picture
// alone, with a small link that opens the same graph in the full page.
import { runtime } from './runtime.js';
import { announce } from './announce.js';

const parameters = () => location.hash.slice(1).split('&').filter((p) => p.length > 0);
const isEmbed = (parameter) => parameter.split('=')[0].toLowerCase() === 'embed';

// The page's own address, before any '#'.
const pageAddress = () => location.href.split('#')[0];

// What the program reads at its start: the text after '#', or null.
export function pageLink() {
  const link = location.hash.slice(1);
  return link.length > 0 ? link : null;
}

export function embedded() {
  return parameters().some(isEmbed);
}

// The same graph in the full page: the link without `embed`.
function fullPageLink() {
  return `${pageAddress()}#${parameters().filter((p) => !isEmbed(p)).join('&')}`;
}

export function linkRefused(why) {
  const problem = document.getElementById('link-problem');
  if (problem) {
    problem.textContent = `This link does not open a graph: ${why}. Vantoril starts as usual.`;
    problem.hidden = false;
  }
  if (runtime.test && runtime.test.linkRefused) runtime.test.linkRefused(why);
}

// The link of the screen on display, with the page's address; null before
// the first command key.
function screenLink() {
  if (runtime.module === null) return null;
  const link = runtime.module.UTF8ToString(runtime.module._vantoril_web_screen_link());
  return link.length > 0 ? `${pageAddress()}#${link}` : null;
}

// The Link control: the link copied where the browser lets the page use
// the clipboard, and shown under the picture for one that does not; the
// keys stay the program's (focus.js), and the box selects the whole link
// when it is clicked or tabbed to.
function copyScreenLink(backToProgram) {
  const shown = document.getElementById('link-text');
  const link = screenLink();
  if (link === null) {
    announce('no link yet: press a key to leave the information screen');
    backToProgram();
    return;
  }
  shown.value = link;
  shown.hidden = false;
  const copied = navigator.clipboard && navigator.clipboard.writeText
    ? navigator.clipboard.writeText(link) : Promise.reject(new Error('no clipboard'));
  copied.then(() => announce('link to this screen copied to the clipboard'),
              () => announce('link to this screen shown under the picture: copy it from there'));
}

export function setUpShareLink(backToProgram) {
  const button = document.getElementById('link');
  if (button) button.onclick = () => copyScreenLink(backToProgram);
  const shown = document.getElementById('link-text');
  if (shown) {
    shown.addEventListener('focus', () => shown.select());
    shown.addEventListener('keydown', (event) => { if (event.key === 'Escape') backToProgram(); });
  }
  // Another link typed into the address bar opens that graph, as a new visit would.
  window.addEventListener('hashchange', () => location.reload());
  if (embedded()) {
    document.body.classList.add('embed');
    const full = document.getElementById('full-page');
    if (full) {
      full.href = fullPageLink();
      full.hidden = false;
    }
  }
}
