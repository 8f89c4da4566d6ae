#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in BUILD_DIR and runs each for a bounded time:
#   screen_set  a set file through the whole program         SECONDS
#   monkey      the whole program driven by random keys      SECONDS
#   set_reader  a set file through the reader and its guards SECONDS / 2
# Each starts from its corpus in the repository (tests/fuzz/corpus for the
# set files, tests/fuzz/corpus-monkey, tests/fuzz/corpus-reader) and adds
# what it finds to BUILD_DIR/fuzz-corpus-TARGET; a finding goes to
# BUILD_DIR/fuzz-artifacts, and the exit status is not 0.
#
# With "merge", each target's corpus in the repository is afterwards
# replaced by the smallest set of inputs from it and BUILD_DIR that covers
# the same (libFuzzer's -merge=1), to be committed.
#
# VANTORIL_FUZZ_JOBS=N runs each target as N parallel jobs (libFuzzer's
# -jobs and -workers); their logs are kept in BUILD_DIR/fuzz-logs-TARGET,
# and the summary says so. The monkey target reads the key sequences of
# tests/fuzz/monkey.dict as its dictionary.
#   tests/fuzz/run.sh BUILD_DIR SECONDS [merge]
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ] || { [ $# -eq 3 ] && [ "$3" != merge ]; }; then
  echo "usage: $0 BUILD_DIR SECONDS [merge]" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The targets work in directories of their own: every path they get is absolute.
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
cmake --build "$build" --target fuzz_screen_set fuzz_monkey fuzz_set_reader -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
mkdir -p "$build/fuzz-artifacts"

fuzz_jobs="${VANTORIL_FUZZ_JOBS:-1}"

# fuzz TARGET SECONDS MAX_LEN CORPUS [SEEDS...]: CORPUS in tests/fuzz is
# the one "merge" replaces; SEEDS are read only.
fuzz() {
  local target="$1" time="$2" max_len="$3" name="$4" corpus="$root/tests/fuzz/$4"
  shift 4
  local seeds=()
  local seed
  for seed in "$@"; do seeds+=("$root/tests/fuzz/$seed"); done
  local found="$build/fuzz-corpus-$target"
  mkdir -p "$found" "$corpus"
  local extra=()
  if [ -f "$root/tests/fuzz/$target.dict" ]; then extra+=(-dict="$root/tests/fuzz/$target.dict"); fi
  # Parallel jobs write their logs (fuzz-N.log) into the directory they are
  # started in: one under the build directory that outlives the run.
  local logs="$build/fuzz-logs-$target" where="$build"
  if [ "$fuzz_jobs" -gt 1 ]; then
    rm -rf "$logs" && mkdir -p "$logs"
    extra+=(-jobs="$fuzz_jobs" -workers="$fuzz_jobs")
    where="$logs"
  fi
  echo "-- $target for $time s"
  (cd "$where"
   VANTORIL_MONKEY_KEYS=1 "$build/fuzz_$target" -max_total_time="$time" -timeout=20 -rss_limit_mb=2048 \
     -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" "${extra[@]}" \
     "$found" "$corpus" "${seeds[@]}" 2>&1) |
    grep -E '^(stat::|monkey:|INFO: seed|#[0-9]+ +DONE)|ERROR|SUMMARY|finding|runtime error' || true
  if [ "$fuzz_jobs" -gt 1 ]; then
    grep -hE '^#[0-9]+ +DONE' "$logs"/fuzz-*.log 2>/dev/null || true
    echo "$target: the logs of its $fuzz_jobs jobs are in $logs"
  fi
  # The pipe hides the fuzzer's own status: a finding leaves an artifact.
  if compgen -G "$build/fuzz-artifacts/$target-*" >/dev/null; then
    echo "$target: finding in $build/fuzz-artifacts" >&2
    return 1
  fi
  if [ "$merge" = merge ] && [ "$name" != corpus ]; then
    local merged="$build/fuzz-merged-$target"
    rm -rf "$merged" && mkdir -p "$merged"
    "$build/fuzz_$target" -merge=1 -max_len="$max_len" -timeout=20 "$merged" "$corpus" "$found" "${seeds[@]}" \
      >/dev/null 2>&1
    rm -rf "$corpus" && mv "$merged" "$corpus"
  fi
}

merge="${3:-}"
# The whole program per input: the set-file seeds are its corpus.
fuzz screen_set "$seconds" 32768 corpus
# A few thousand keys per run.
fuzz monkey "$seconds" 4096 corpus-monkey
# The reader takes at most one set; a few records reach all it does.
fuzz set_reader "$(( (seconds + 1) / 2 ))" 8192 corpus-reader corpus
