#!/usr/bin/env bash
# The window told to end while a print waits for its printer: the printer is
# a named pipe whose reader keeps it open but never reads, so that a value
# listing fills the pipe and the print is held up. SIGTERM, and then SIGHUP,
# must end the program within a second, with exit status 0 and
# LASTR123.SCR saved (22257 bytes), as a Quit does.
#
#   tests/host/e2e_stalled_print.sh BUILD_DIR
#
# Installs xvfb and xdotool when missing; exits non-zero on failure.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$(cd "$1" && pwd)/vantoril"
[ -x "$program" ] || { echo "stalled print: $program is not built" >&2; exit 1; }

source "$here/x_session.sh"
install_missing "stalled print" Xvfb:xvfb xdotool:xdotool python3:python3

work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-stalled-XXXXXX")"
xvfb_pid=""
program_pid=""
reader_pid=""
cleanup() {
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$reader_pid" ] && stop "$reader_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
  return 0
}
trap cleanup EXIT

fail() {
  echo "stalled print: FAILED: $*" >&2
  [ -s "$work/run/stderr" ] && cat "$work/run/stderr" >&2
  exit 1
}

wait_for() {
  local seconds="$1"
  shift
  for _ in $(seq $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

start_xvfb "$work"

for signal in TERM HUP; do
  dir="$work/run"
  rm -rf "$dir"
  mkdir -p "$dir"
  mkfifo "$dir/lp"
  # The reader: opens the pipe, makes it as small as the system allows and
  # never reads; says "full" once a print has filled it.
  python3 - "$dir/lp" "$dir/full" <<'EOF' &
import fcntl, os, sys, time, termios, array
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ
while True:
    held = array.array("i", [0])
    fcntl.ioctl(fd, termios.FIONREAD, held)
    if held[0] >= 4096 - 256 and not os.path.exists(sys.argv[2]):
        open(sys.argv[2], "w").close()
    time.sleep(0.05)
EOF
  reader_pid=$!
  (cd "$dir" && exec "$program" --data-dir "$dir" --printer lp >"$dir/stdout" 2>"$dir/stderr") &
  program_pid=$!
  window="$(window_of "$program_pid" "SIG$signal" "$dir/stderr")"
  # Past the information screen; then Print, its confirmation, the whole
  # value listing to the printer.
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers --delay 150 space j Return v n n p
  wait_for 10 test -f "$dir/full" || fail "SIG$signal: the print did not fill the pipe"
  sleep 0.2
  kill -0 "$program_pid" 2>/dev/null || fail "SIG$signal: the program ended before the signal"
  kill -s "$signal" "$program_pid"
  wait_for 1 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "SIG$signal: still running a second after the signal"
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
  size="$(stat -c %s "$dir/LASTR123.SCR" 2>/dev/null || echo 0)"
  [ "$size" -eq 22257 ] || fail "SIG$signal: LASTR123.SCR has $size bytes, not 22257"
  stop "$reader_pid"
  reader_pid=""
  echo "stalled print: SIG$signal during a held-up print: ended within a second, status 0, LASTR123.SCR saved"
done
