#!/usr/bin/env bash
# Prints the web page's speed and size beside the headless driver's: builds
# the page's test link, installs the pinned test tools when missing and runs
# page_figures.js in Debian's chromium.
#   bench/web/run.sh [NATIVE_BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/scripts/setup_web.sh"
vantoril_web_test_tools
"$root/scripts/build_web.sh" vantoril_page vantoril_test_page >/dev/null
node "$root/bench/web/page_figures.js" "$root/build-web-cmake/test-page" "$build"
node "$root/bench/web/idle_cpu.js" "$root/build-web-cmake/test-page"
