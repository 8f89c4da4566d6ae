#!/usr/bin/env bash
# Builds Vantoril (installing what it needs) and runs every test: the check
# that the folders include one another only downward, the suite in
# a normal build and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the window end to end under a virtual X display (a continuous zoom in it
# too), the install into a temporary prefix with the Debian package, the fuzz
# targets (the screen-set file, the monkey, the set reader) for a bounded time
# (VANTORIL_FUZZ_SECONDS each, 60 unless set; the reader half that), and saves
# killed at random moments. Ends with one line per part; the status is
# non-zero when any part failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
jobs="$(nproc)"
fuzz_seconds="${VANTORIL_FUZZ_SECONDS:-60}"
summary=()
failed=0

# Counts passed, failed and skipped tests from ctest's JUnit report.
count_results() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as tree
counts = {"passed": 0, "failed": 0, "skipped": 0}
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    status = case.get("status")
    if case.find("skipped") is not None or status in ("notrun", "disabled"):
        counts["skipped"] += 1
    elif status == "run":
        counts["passed"] += 1
    else:
        counts["failed"] += 1
print("{passed} passed, {failed} failed, {skipped} skipped".format(**counts))
PY
}

# Runs one build's suite; its line of the summary comes from ctest's report.
run_suite() {
  local label="$1" dir="$2" report="$2/Testing/results.xml"
  rm -f "$report"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$report" || failed=1
  if [ -f "$report" ]; then
    summary+=("$label: $(count_results "$report")")
  else
    summary+=("$label: no results from ctest")
    failed=1
  fi
}

# Runs a part that passes or fails as a whole.
run_part() {
  local label="$1"
  shift
  if "$@"; then
    summary+=("$label: passed")
  else
    summary+=("$label: FAILED")
    failed=1
  fi
}

echo "== the folders' include order"
run_part "include order" python3 "$root/scripts/check_layers.py" "$root"

echo "== normal build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
run_suite "normal build" "$root/build"

echo "== sanitizer build"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVANTORIL_SANITIZE=ON -DVANTORIL_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_suite "sanitizer build" "$root/build-asan"

if [ -x "$root/tests/headless/guide_batch_script.sh" ]; then
  echo "== the guide's batch script, run twice and its files checked"
  run_part "the guide's batch script" "$root/tests/headless/guide_batch_script.sh" "$root/build"
fi

if [ -x "$root/tests/host/e2e_window.sh" ]; then
  echo "== the window under a virtual display"
  run_part "window under a virtual display" "$root/tests/host/e2e_window.sh" "$root/build"
fi

if [ -x "$root/tests/install/check_install.sh" ]; then
  echo "== installed into a temporary prefix, and packaged"
  run_part "install and package" "$root/tests/install/check_install.sh" "$root/build"
fi

if [ -x "$root/tests/host/e2e_zoom.sh" ]; then
  echo "== a continuous zoom in the window, stopped with Escape"
  run_part "zoom in the window" "$root/tests/host/e2e_zoom.sh" "$root/build"
fi

if [ -x "$root/tests/fuzz/run.sh" ]; then
  echo "== fuzzing: the screen-set file and the monkey ${fuzz_seconds} s each, the set reader half that"
  run_part "fuzzing for ${fuzz_seconds} s a target" "$root/tests/fuzz/run.sh" "$root/build-fuzz" "$fuzz_seconds"
fi

if [ -x "$root/tests/kill/kill_saves.py" ]; then
  echo "== saves killed at random moments"
  run_part "saves killed at random moments" "$root/tests/kill/kill_saves.py" "$root/build" 200 --seconds 60
fi

echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
