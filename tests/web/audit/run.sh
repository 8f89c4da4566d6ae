#!/usr/bin/env bash
# Audits the built page (build-web/) with Lighthouse in Debian's chromium:
# serves it as scripts/web.sh does and prints the four scores (performance,
# accessibility, best practices, SEO), on a phone's screen and on a
# desktop's. Lighthouse is pinned in this folder's package-lock.json and
# installed with npm ci into build/web-audit-tools (two of its packages ask
# for "latest": package.json holds them to the lock's versions). An audit, not a test: the
# figures go into notes, and nothing fails on a score.
#   tests/web/audit/run.sh [PORT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
port="${1:-8391}"
tools="$root/build/web-audit-tools"
here="$root/tests/web/audit"
if [ ! -d "$tools/node_modules/lighthouse" ] || [ "$here/package-lock.json" -nt "$tools/node_modules/.package-lock.json" ]; then
  mkdir -p "$tools"
  cp "$here/package.json" "$here/package-lock.json" "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
[ -f "$root/build-web/index.html" ] || "$root/scripts/build_web.sh" vantoril_page >/dev/null
python3 "$root/scripts/serve_page.py" "$root/build-web" "$port" 2>/dev/null &
server=$!
trap 'kill "$server"' EXIT
sleep 1
export CHROME_PATH="${VANTORIL_CHROMIUM:-$(command -v chromium)}"
flags="--headless=new --disable-gpu"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
for form in mobile desktop; do
  report="$(mktemp)"
  preset=()
  [ "$form" = desktop ] && preset=(--preset=desktop)
  "$tools/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" "${preset[@]}" --quiet \
    --only-categories=performance,accessibility,best-practices,seo --output=json --output-path="$report" \
    --chrome-flags="$flags" >/dev/null
  node -e '
    const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    const c = r.categories;
    const low = Object.values(r.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary").map((a) => a.id);
    const ms = (id) => Math.round(r.audits[id].numericValue);
    console.log(`${process.argv[2]}: performance ${c.performance.score}, accessibility ${c.accessibility.score}, ` +
                `best practices ${c["best-practices"].score}, SEO ${c.seo.score}` + (low.length ? ` (not passed: ${low.join(", ")})` : "") +
                `; first contentful paint ${ms("first-contentful-paint")} ms, largest ${ms("largest-contentful-paint")} ms, ` +
                `blocking ${ms("total-blocking-time")} ms, speed index ${ms("speed-index")} ms`);
  ' "$report" "$form"
  rm -f "$report"
done
