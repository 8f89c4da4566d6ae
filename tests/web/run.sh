#!/usr/bin/env bash
# Builds the page (and its test link) and runs tests/web in Debian's
# chromium, and a part of them in firefox-esr, against the native build's
# headless driver.
#   tests/web/run.sh NATIVE_BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/scripts/setup_web.sh"
vantoril_web_test_tools
# What the build says stays in the output: the test command keeps it in the
# part's log and shows it when the build fails.
"$root/scripts/build_web.sh" vantoril_page vantoril_test_page
cd "$root/tests/web"
node run_tests.js "$root/build-web-cmake/test-page" "$build/vantoril-headless" "$root/build-web"
