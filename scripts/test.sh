#!/usr/bin/env bash
# Builds Vantoril (installing what it needs) and runs every test: the suite in
# a normal build and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the window end to end under a virtual X display, the fuzz targets (the
# screen-set file, the monkey, the set reader) for a bounded time, and saves
# killed at random moments.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
jobs="$(nproc)"
fuzz_seconds="${VANTORIL_FUZZ_SECONDS:-60}"

echo "== normal build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVANTORIL_SANITIZE=ON -DVANTORIL_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

if [ -x "$root/tests/host/e2e_window.sh" ]; then
  echo "== the window under a virtual display"
  "$root/tests/host/e2e_window.sh" "$root/build"
fi

if [ -x "$root/tests/fuzz/run.sh" ]; then
  echo "== fuzzing: the screen-set file and the monkey ${fuzz_seconds} s each, the set reader half that"
  "$root/tests/fuzz/run.sh" "$root/build-fuzz" "$fuzz_seconds"
fi

if [ -x "$root/tests/kill/kill_saves.py" ]; then
  echo "== saves killed at random moments"
  "$root/tests/kill/kill_saves.py" "$root/build" 200 --seconds 60
fi

# Reached only when everything above passed.
count_tests() { ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'; }
total=$(( $(count_tests "$root/build") + $(count_tests "$root/build-asan") ))
echo "tests: ${total} passed, 0 failed"
