// The display's 80 x 25 text grid as text in the page, for a screen reader:
// off screen, one line per text row, kept in step with the picture (the
// program hands it over with each frame whose text changed). The status
// row, where the program asks and answers, is a live region: what it says
// is read out as it appears.
const rowCount = 25;
const statusRow = 20;

const rows = [];

export function setUpTextGrid() {
  const grid = document.getElementById('text-grid');
  if (!grid) return;
  for (let row = 0; row < rowCount; row++) {
    const line = document.createElement('div');
    line.className = 'text-row';
    if (row === statusRow) {
      line.setAttribute('role', 'status');
      line.setAttribute('aria-atomic', 'true');
    }
    grid.appendChild(line);
    rows.push(line);
  }
}

// The program's text grid: 25 lines, each ended by a line feed. Only the
// rows that changed are touched, so that the live row speaks only when it
// has something new.
export function showText(text) {
  const lines = text.split('\n');
  rows.forEach((line, row) => {
    const now = lines[row] || '';
    if (line.textContent !== now) line.textContent = now;
  });
}
