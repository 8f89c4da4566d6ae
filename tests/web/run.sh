#!/usr/bin/env bash
# Builds the page (and its test link) and runs tests/web in Debian's
# chromium, against the native build's headless driver.
#   tests/web/run.sh NATIVE_BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
"$root/scripts/build_web.sh" vantoril_page vantoril_test_page >/dev/null
cd "$root/tests/web"
node run_tests.js "$root/build-web-cmake/test-page" "$build/vantoril-headless"
