#!/usr/bin/env bash
# Builds Vantoril (installing what it and its tests need) and runs every
# test: the check that the folders include one another only downward, the
# suite in a normal build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the programs' help against their manual pages,
# the README's build and install in a clean copy, the guide's batch script
# run twice and its files checked, the window end to end under
# a virtual X display (a continuous zoom in it too), the install into a
# temporary prefix with the Debian package, the fuzz targets (the screen-set
# file, the monkey, the set reader) for a bounded time (VANTORIL_FUZZ_SECONDS
# each, 60 unless set; the reader half that), and saves killed at random
# moments.
#
# Prints a line per part as it runs and a failing part's output in full;
# everything else goes to a log per part in build/test-logs. Ends with the
# summary, a line per part; the status is non-zero when any part failed.
# A part that cannot run here is skipped with the reason; with CI set (to
# anything but false or 0), one that cannot run for want of a tool that
# this script installs fails instead, since a set-up machine has it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
vantoril_test_packages=(
  python3 clang libclang-rt-14-dev
  xvfb xdotool openbox strace
  desktop-file-utils appstream lintian dpkg-dev man-db
)
vantoril_install_stage "the tests and the fuzzing" "${vantoril_test_packages[@]}"

# VANTORIL_JOBS limits the parallel jobs of the builds, the tests and the fuzzing.
export VANTORIL_JOBS="${VANTORIL_JOBS:-$(nproc)}"
export CMAKE_BUILD_PARALLEL_LEVEL="$VANTORIL_JOBS"
jobs="$VANTORIL_JOBS"
fuzz_seconds="${VANTORIL_FUZZ_SECONDS:-60}"
logs="$root/build/test-logs"
rm -rf "$logs"
mkdir -p "$logs/tmp"
# Whatever the tests and the tools they start leave in the temporary folder,
# or would keep in the user's configuration and cache folders (a sound
# server's cookie, a browser's settings, npm's cache), stays under the build folder and
# goes at the end.
export TMPDIR="$logs/tmp"
mkdir -p -m 700 "$TMPDIR/config" "$TMPDIR/cache" "$TMPDIR/runtime" "$TMPDIR/data"
# The data folder too: a browser's toolkit notes the files it opened there.
export XDG_CONFIG_HOME="$TMPDIR/config" XDG_CACHE_HOME="$TMPDIR/cache" XDG_RUNTIME_DIR="$TMPDIR/runtime"
export XDG_DATA_HOME="$TMPDIR/data"
export npm_config_cache="$TMPDIR/npm" npm_config_update_notifier=false
# npm's own log of a failure stays beside the parts' logs.
export npm_config_logs_dir="$logs/npm"
# Python's compiled modules would be left beside the test scripts.
export PYTHONDONTWRITEBYTECODE=1
# A browser makes the download folder the desktop's settings name (without
# them, ~/Downloads).
mkdir -p "$TMPDIR/downloads"
echo "XDG_DOWNLOAD_DIR=\"$TMPDIR/downloads\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
# A failed part keeps its files in a folder of its own there (its message
# names it): those are moved beside the logs before the rest goes.
keep_failed_files() {
  local kept
  for kept in "$TMPDIR"/vantoril-*; do
    [ -e "$kept" ] || continue
    mkdir -p "$logs/kept"
    mv "$kept" "$logs/kept/"
  done
  [ -d "$logs/kept" ] && echo "The files of failed parts are in ${logs#"$root"/}/kept"
  rm -rf "$TMPDIR"
}
trap keep_failed_files EXIT
summary=()
failed=0
case "${CI:-}" in
  ''|false|0) ci=0 ;;
  *) ci=1 ;;
esac

# [SECTION] The helpers: run_build, run_suite, run_part

# log_for LABEL: the log file of a part, named after its label.
log_for() {
  local name
  name="$(printf '%s' "$1" | tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-')"
  echo "$logs/${name%-}.log"
}

# begin LABEL: the part's line, finished by its result.
begin() {
  printf '%-58s ' "$1 ..."
  part_started=$SECONDS
}

# finish RESULT: ends the part's line with RESULT and how long it took.
finish() {
  echo "$1 ($((SECONDS - part_started)) s)"
}

# show_log LOG: a failure's log on the terminal, without the progress lines
# of the builds in it, long ones by their end.
show_log() {
  local shown lines
  shown="$(grep -v '^\[[0-9]*/[0-9]*\] ' "$1" || true)"
  lines="$(printf '%s\n' "$shown" | wc -l)"
  echo "---- ${1#"$root"/}"
  if [ "$lines" -gt 400 ]; then
    echo "(the last 400 of $lines lines)"
    printf '%s\n' "$shown" | tail -n 400
  else
    printf '%s\n' "$shown"
  fi
  echo "----"
}

# run_build LABEL DIR CMAKE_OPTION...: configures and builds DIR. A failed
# build shows the compiler's messages (ninja's progress lines left out).
run_build() {
  local label="$1" dir="$2" log
  shift 2
  log="$(log_for "$label, compiled")"
  begin "$label: compiling"
  local configured=0
  if cmake -S "$root" -B "$dir" -G Ninja "$@" >"$log" 2>&1 && configured="$(wc -l <"$log")" &&
      cmake --build "$dir" -j "$jobs" >>"$log" 2>&1; then
    finish "built"
  else
    finish "FAILED"
    # What configuring said when it failed, or else what the compiler said.
    if [ "$configured" -eq 0 ]; then
      cat "$log"
    else
      tail -n +"$((configured + 1))" "$log" | grep -v '^\[[0-9]*/[0-9]*\] ' || true
    fi
    summary+=("$label: FAILED to build, see ${log#"$root"/}")
    failed=1
    return 1
  fi
}

# run_suite LABEL DIR [ENV=VALUE...]: runs one build's ctest suite. The line
# counts passed, failed and skipped tests (with the reasons for skipping);
# a failed test's output is shown in full.
run_suite() {
  local label="$1" dir="$2" report log result
  report="$(cd "$dir" && pwd)/Testing/results.xml"
  shift 2
  log="$(log_for "$label")"
  rm -f "$report"
  begin "$label: the tests"
  env "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$report" >"$log" 2>&1 || true
  if [ ! -f "$report" ]; then
    finish "FAILED: no results from ctest"
    show_log "$log"
    summary+=("$label: no results from ctest, see ${log#"$root"/}")
    failed=1
    return 0
  fi
  result="$(python3 - "$report" "$log.failures" <<'PY'
import collections
import re
import sys
import xml.etree.ElementTree as tree

passed, failures, skips = 0, [], collections.Counter()
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    status = case.get("status")
    output = case.findtext("system-out") or ""
    if case.find("skipped") is not None or status in ("notrun", "disabled"):
        # GoogleTest writes the reason given to GTEST_SKIP after "Skipped".
        reason = re.search(r": Skipped\n(.+)", output)
        skips[reason.group(1).strip() if reason else "no reason given"] += 1
    elif status == "run":
        passed += 1
    else:
        failures.append((case.get("name"), output))
line = f"{passed} passed, {len(failures)} failed, {sum(skips.values())} skipped"
if skips:
    reasons = [f"{why}" if len(skips) == 1 else f"{count} {why}" for why, count in skips.most_common()]
    line += ": " + ", ".join(reasons)
print(line)
with open(sys.argv[2], "w") as shown:
    for name, output in failures:
        print(f"---- {name}\n{output.rstrip()}", file=shown)
PY
)"
  finish "$result"
  if [ -s "$log.failures" ]; then
    cat "$log.failures"
    echo "----"
    failed=1
  fi
  rm -f "$log.failures"
  summary+=("$label: $result")
}

# run_part LABEL COMMAND...: runs a part that passes or fails as a whole,
# its output in its log. Status 77 means the part cannot run here: it is
# skipped, with its last line of output as the reason.
run_part() {
  local label="$1" log status=0
  shift
  log="$(log_for "$label")"
  begin "$label"
  "$@" >"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    finish "passed"
    summary+=("$label: passed")
  elif [ "$status" -eq 77 ]; then
    finish "skipped"
    summary+=("$label: skipped: $(tail -n 1 "$log")")
  else
    finish "FAILED (status $status)"
    show_log "$log"
    summary+=("$label: FAILED, see ${log#"$root"/}")
    failed=1
  fi
}

# cannot_run LABEL REASON: a part that cannot run for want of a tool this
# script installs: skipped with its reason, or failed under CI.
cannot_run() {
  if [ "$ci" -eq 1 ]; then
    printf '%-58s FAILED: %s\n' "$1 ..." "$2 (CI is set, and the set-up installs it)"
    summary+=("$1: FAILED: $2")
    failed=1
  else
    printf '%-58s skipped: %s\n' "$1 ..." "$2"
    summary+=("$1: skipped: $2")
  fi
}

# [SECTION] The parts
run_part "include order" python3 "$root/scripts/check_layers.py" "$root"

# Both builds treat warnings as errors: the normal one with GCC, the
# sanitizer one with clang, so that either compiler's warning fails.
if run_build "normal build" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DVANTORIL_WERROR=ON; then
  run_suite "normal build" "$root/build"
  run_part "help and manual pages agree" "$root/tests/install/help_matches_manual.py" \
    "$root/build/vantoril" "$root/data/man/vantoril.1" \
    "$root/build/vantoril-headless" "$root/data/man/vantoril-headless.1"
fi

# A sanitizer build folder made with another compiler starts afresh.
if [ -f "$root/build-asan/CMakeCache.txt" ] &&
    ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$root/build-asan/CMakeCache.txt"; then
  rm -rf "$root/build-asan"
fi
if run_build "sanitizer build" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DVANTORIL_SANITIZE=ON -DVANTORIL_BENCH=OFF -DVANTORIL_WERROR=ON; then
  run_suite "sanitizer build" "$root/build-asan" \
    ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi

run_part "the README's build and install" "$root/tests/install/readme_install.sh" "$root"

if [ -x "$root/tests/headless/guide_batch_script.sh" ]; then
  run_part "the guide's batch script" "$root/tests/headless/guide_batch_script.sh" "$root/build"
fi

if [ -x "$root/tests/host/e2e_window.sh" ]; then
  run_part "window under a virtual display" "$root/tests/host/e2e_window.sh" "$root/build"
fi

if [ -x "$root/tests/host/e2e_stalled_print.sh" ]; then
  run_part "window told to end during a held-up print" "$root/tests/host/e2e_stalled_print.sh" "$root/build"
fi

if [ -x "$root/tests/install/check_install.sh" ]; then
  run_part "install and package" "$root/tests/install/check_install.sh" "$root/build"
fi

if [ -x "$root/tests/host/e2e_zoom.sh" ]; then
  run_part "zoom in the window" "$root/tests/host/e2e_zoom.sh" "$root/build"
fi

if [ -x "$root/tests/fuzz/run.sh" ]; then
  run_part "fuzzing for ${fuzz_seconds} s a target" "$root/tests/fuzz/run.sh" "$root/build-fuzz" "$fuzz_seconds"
fi

if [ -x "$root/tests/kill/kill_saves.py" ]; then
  run_part "saves killed at random moments" "$root/tests/kill/kill_saves.py" "$root/build" 200 --seconds 60
fi

# The web page, built by Emscripten and run in Debian's chromium, and its
# pictures, keys and files also in firefox-esr; skipped (failed under CI),
# with the reason, where its tools cannot be had.
source "$root/scripts/setup_web.sh"
vantoril_web_test_install || true
web_missing="$(vantoril_web_tools_missing) $(vantoril_web_test_tools_missing)"
web_missing="${web_missing# }"
web_missing="${web_missing% }"
if [ -z "$web_missing" ] && ! vantoril_web_test_tools >"$(log_for "web test tools")" 2>&1; then
  web_missing="the npm packages of tests/web cannot be installed, see build/test-logs/web-test-tools.log and npm's log in build/test-logs/npm"
fi
if [ -z "$web_missing" ]; then
  run_part "web page in chromium and firefox" "$root/tests/web/run.sh" "$root/build"
else
  cannot_run "web page in chromium and firefox" "$web_missing"
fi

echo
echo "Summary (logs in build/test-logs):"
printf '  %s\n' "${summary[@]}"
exit "$failed"
