#!/usr/bin/env bash
# Prints the web page's speed and size beside the native program's: builds
# the page's test link, installs the pinned test tools when missing, measures
# the window's key-to-frame time under a virtual X display (when it can) and
# runs page_figures.js in Debian's chromium.
#   bench/web/run.sh [NATIVE_BUILD_DIR]
# For steadier figures on a busy machine, pin it to a dozen cores of its own
# (the browser's threads need room beside the page's): taskset -c 2-13 bench/web/run.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/scripts/setup_web.sh"
vantoril_web_test_tools
"$root/scripts/build_web.sh" vantoril_page vantoril_test_page vantoril_sampling_floor >/dev/null
if window_ms="$("$root/bench/web/window_key_to_frame.sh" "$build")"; then
  export VANTORIL_WINDOW_KEY_TO_FRAME_MS="$window_ms"
else
  echo "(no window figure: see above)" >&2
fi
node "$root/bench/web/page_figures.js" "$root/build-web-cmake/test-page" "$build"
node "$root/bench/web/idle_cpu.js" "$root/build-web-cmake/test-page"
