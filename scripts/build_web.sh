#!/usr/bin/env bash
# Builds web targets (vantoril_page: build-web/; vantoril_test_page: the page
# with the test hooks in build-web-cmake/test-page/). The icons come from the
# native build, whose icons target is built first.
#   scripts/build_web.sh TARGET...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$root/build" -j "$jobs" --target icons >/dev/null
emcmake cmake -S "$root" -B "$root/build-web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-web-cmake" -j "$jobs" --target "$@"
