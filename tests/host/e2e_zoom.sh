#!/usr/bin/env bash
# A continuous zoom in the window, end to end: the real vantoril under a
# virtual X display approaches the start-up graph of 15 days with factor 1.5
# (about fourteen steps, paused so that they can be watched), Escape is sent
# after a few of them, and the program is ended with Quit. The saved screen
# 12 must then have a timespan between the two: the zoom stopped at Escape,
# before it reached 92 minutes.
#
#   tests/host/e2e_zoom.sh BUILD_DIR
#
# Installs xvfb and xdotool when missing; exits non-zero on failure.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
program="$(cd "$1" && pwd)/vantoril"
if [ ! -x "$program" ]; then
  echo "e2e-zoom: $program is not built" >&2
  exit 1
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x_session.sh"
install_missing e2e-zoom Xvfb:xvfb xdotool:xdotool python3:python3

work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-e2e-zoom-XXXXXX")"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  return 0
}
trap cleanup EXIT

fail() {
  echo "e2e-zoom: FAILED: $*" >&2
  echo "e2e-zoom: files kept in $work" >&2
  [ -s "$work/run/stderr" ] && { echo "--- stderr"; cat "$work/run/stderr"; } >&2
  exit 1
}

start_xvfb "$work"

mkdir -p "$work/run"
# The files go to $work/run: a program that keeps them elsewhere by default
# is told so with --data-dir (when its --help offers the option), and one
# without the option keeps them in the directory it starts in.
data_args=()
usage="$("$program" --help 2>/dev/null || true)"
case "$usage" in
  *--data-dir*) data_args=(--data-dir "$work/run") ;;
esac
(cd "$work/run" && exec "$program" "${data_args[@]}" >"$work/run/stdout" 2>"$work/run/stderr") &
program_pid=$!
window="$(window_of "$program_pid" "the zoom")"
# No window manager: the window under the pointer has the keyboard.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 1

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.7
}

key space         # past the information screen
key Up y          # "Zoom? " answered yes: continuous
xdotool key --clearmodifiers 1 period 5 Return
sleep 0.5         # a few steps of some 110 ms each
key Escape
key q Return
key space         # the "Press a key ..." after the screen set is saved

for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program is still running"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$work/run/LASTR123.SCR" ] || fail "no LASTR123.SCR"

# Screen 12 is the last of the twelve records of 1854 bytes after the
# 9-byte header; its timespan, a double, at offset 106 of the record.
minutes="$(python3 - "$work/run/LASTR123.SCR" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
record = 9 + 11 * 1854
print(round(struct.unpack_from("<d", data, record + 106)[0] * 1440, 3))
PY
)"
python3 -c "import sys; m = float(sys.argv[1]); sys.exit(0 if 92 < m < 15 * 1440 else 1)" "$minutes" \
  || fail "screen 12's timespan is $minutes minutes: the zoom did not stop between 15 days and 92 minutes"
echo "e2e-zoom: Escape stopped the zoom at a timespan of $minutes minutes"
rm -rf "$work"
