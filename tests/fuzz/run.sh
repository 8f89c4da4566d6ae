#!/usr/bin/env bash
# Builds the screen-set fuzz target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in BUILD_DIR and runs it for SECONDS, starting
# from the seed corpus of real screen-set files. New inputs go to
# BUILD_DIR/fuzz-corpus, a finding to BUILD_DIR/fuzz-artifacts; the exit
# status is not 0 when there is a finding.
#   tests/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The target works in a directory of its own: every path it gets is absolute.
build="$(realpath -m "$1")"
seconds="$2"
jobs="${VANTORIL_JOBS:-$(nproc)}"

# A build directory configured with another compiler cannot be switched.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVANTORIL_SANITIZE=ON -DVANTORIL_FUZZ=ON \
  -DVANTORIL_BENCH=OFF -DVANTORIL_SDL=OFF >/dev/null
cmake --build "$build" --target fuzz_screen_set -j "$jobs"

mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts"
ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
  "$build/fuzz_screen_set" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
  -max_len=32768 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" \
  "$build/fuzz-corpus" "$root/tests/fuzz/corpus"
