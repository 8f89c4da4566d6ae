#!/usr/bin/env bash
# Builds Vantoril as a web page into build-web/ (installing what it needs)
# and serves it on http://127.0.0.1:8080/.
#   scripts/web.sh [--port N] [--no-serve]
# build-web/ holds the whole page (index.html, vantoril.js, vantoril.wasm,
# the manifest, the service worker and the icons): any static web server can
# serve it as it is; this one (scripts/serve_page.py) sends no-cache and
# compresses.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port="$2"; shift 2 ;;
    --no-serve) serve=0; shift ;;
    --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "web.sh: bad port '$port'" >&2; exit 2 ;; esac

source "$root/scripts/setup.sh"
source "$root/scripts/setup_web.sh"
missing="$(vantoril_web_tools_missing)"
[ -z "$missing" ] || { echo "web.sh: $missing" >&2; exit 1; }

"$root/scripts/build_web.sh" vantoril_page
echo "Built the page in $root/build-web/"
[ "$serve" -eq 1 ] || exit 0
echo "Serving Vantoril on http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 "$root/scripts/serve_page.py" "$root/build-web" "$port"
