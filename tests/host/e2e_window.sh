#!/usr/bin/env bash
# The window end to end: the real vantoril under a virtual X display, driven
# with keys as a user types them.
#
#   tests/host/e2e_window.sh BUILD_DIR
#
# In fresh directories: a run that passes the information screen with a
# keypad key, saves a picture with Print Screen, toggles full screen with
# Alt+Enter and back, and quits with Escape, Enter and a key; runs ended by
# the window's close button (the message a window manager sends for it),
# SIGTERM and SIGHUP. Each must end with status 0 and leave LASTR123.SCR of
# 22257 bytes. A screenshot of the window shows the information screen at
# 4:3. Installs xvfb and xdotool when missing; exits non-zero on failure.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$(cd "$1" && pwd)/vantoril"
if [ ! -x "$program" ]; then
  echo "e2e: $program is not built" >&2
  exit 1
fi

# [SECTION] What the test needs
missing=()
for pair in Xvfb:xvfb xdotool:xdotool python3:python3; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair##*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "e2e: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

work="$(mktemp -d /tmp/vantoril-e2e-XXXXXX)"
xvfb_pid=""
program_pid=""
# Stops a process of ours: asked first, made to after five seconds.
stop() {
  local pid="$1"
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  # The program first, while its display is still there.
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  return 0
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*" >&2
  echo "e2e: files kept in $work" >&2
  for log in "$work"/*/stderr; do
    [ -s "$log" ] && { echo "--- $log"; cat "$log"; } >&2
  done
  exit 1
}

# [SECTION] The virtual display
mkdir -p "$work/fb"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# No sound card here; the program carries on with silent tones.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Starts the program in a fresh directory and waits for its window.
start_program() {
  local dir="$work/$1"
  mkdir -p "$dir"
  (cd "$dir" && exec "$program" --data-dir "$dir" >"$dir/stdout" 2>"$dir/stderr") &
  program_pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended before showing its window"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$1: no window appeared"
  # No window manager: the window under the pointer has the keyboard.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 1
}

# Waits for the program to end by itself; checks status 0 and the saved set.
expect_clean_end() {
  local name="$1" status=0
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "$name: the program is still running"
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  local saved="$work/$name/LASTR123.SCR"
  [ -f "$saved" ] || fail "$name: no LASTR123.SCR"
  local size
  size="$(stat -c %s "$saved")"
  [ "$size" -eq 22257 ] || fail "$name: LASTR123.SCR has $size bytes, not 22257"
  echo "e2e: $name: status 0, LASTR123.SCR of 22257 bytes"
}

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.7
}

# [SECTION] Typed to the end
"$program" --version | grep -q "^Vantoril 1.23$" || fail "--version"
"$program" --help | grep -q -- "^  --data-dir DIR" || fail "--help does not list --data-dir"

start_program typed
python3 "$here/window_picture.py" "$work/fb/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work/typed/window.png" \
  || fail "typed: the window does not show the information screen at 4:3 (see $work/typed/window.png)"
opened_width=$WIDTH
opened_height=$HEIGHT

key KP_Down   # past the information screen, as a keypad key
key Print
[ -f "$work/typed/VANT0001.PNG" ] && [ -f "$work/typed/VANT0001-4x3.PNG" ] \
  || fail "typed: Print Screen saved no VANT0001.PNG and VANT0001-4x3.PNG"

key alt+Return
eval "$(xdotool getwindowgeometry --shell "$window")"
full="${WIDTH}x${HEIGHT}"
key alt+Return
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = "${opened_width}x${opened_height}" ] \
  || fail "typed: after Alt+Enter twice the window is ${WIDTH}x${HEIGHT}, not ${opened_width}x${opened_height}"
echo "e2e: typed: Alt+Enter went to $full and back to ${WIDTH}x${HEIGHT}"

key Escape
key Return
key space     # the "Press a key ..." after the screen set is saved
expect_clean_end typed

# [SECTION] Closed with the window's close button
# No window manager runs here to draw the button; this sends the window what
# a window manager sends when it is pressed.
cat >"$work/close_window.c" <<'C'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL || argc != 2) return 1;
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window)strtoul(argv[1], NULL, 10);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
C
cc -o "$work/close_window" "$work/close_window.c" -lX11 || fail "cannot build the close-button helper"
start_program closed
key KP_Down
"$work/close_window" "$window" || fail "closed: cannot send the close message"
expect_clean_end closed

# [SECTION] Told to stop from outside
for signal in TERM HUP; do
  start_program "sig$signal"
  key KP_Down
  kill -s "$signal" "$program_pid"
  expect_clean_end "sig$signal"
done

echo "e2e: the window passed"
rm -rf "$work"
