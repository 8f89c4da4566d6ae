#!/usr/bin/env bash
# The window's key-to-frame time in milliseconds (the median of 30 moves of
# the target), measured under a virtual X display: prints one number.
#   bench/web/window_key_to_frame.sh [NATIVE_BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
here="$root/tests/host"
fail() { echo "window-key-to-frame: $*" >&2; exit 1; }
source "$here/x_session.sh"
install_missing window-key-to-frame Xvfb:xvfb xdotool:xdotool python3:python3 >&2

work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-window-bench-XXXXXX")"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" -fbdir "$work"
unset VANTORIL_WHOLE_MULTIPLES
mkdir -p "$work/run"
(cd "$work/run" && exec "$build/vantoril" --data-dir "$work/run" >"$work/run/stdout" 2>"$work/run/stderr") &
program_pid=$!
window="$(window_of "$program_pid" "the window")"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync "$((X + 10))" "$((Y + 10))"
sleep 1
xdotool key x   # past the information screen
sleep 1
python3 "$root/bench/web/window_key_to_frame.py" "$work/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" 30
