#!/usr/bin/env bash
# The window end to end: the real vantoril under a virtual X display of
# 1280 x 1024, driven with keys as a user types them.
#
#   tests/host/e2e_window.sh BUILD_DIR
#
# First without a window manager: the information screen fills the window's
# largest 4:3 picture; Alt+Enter covers the screen with a 1280 x 960 picture
# between bars, and back; the close message, SIGTERM and SIGHUP end the
# program; Print Screen in the clipboard view saves VANT0001.PNG and its 4:3
# copy and says so in the title; without a sound device a refused key's beep
# flashes the band around the picture, and Escape typed during a beep, seen
# or heard, brings the Quit question. Then under openbox's standard configuration
# (which keeps Print Screen for a screenshot tool of its own): Ctrl+P in the
# clipboard view does what Print Screen does; the light picture
# of that view fills the largest 4:3 rectangle after resizes to 800 x 600,
# 1000 x 500, 500 x 800 and 1280 x 960 and in full screen, and Alt+Enter back
# restores the window's size and place; saving and loading a screen set
# show in the title; the window manager's close ends the program. Every run
# must end with status 0 and leave LASTR123.SCR of 22257 bytes.
#
# Nothing sleeps for a fixed time: each step waits for what it expects, for
# a few seconds at most. Installs xvfb, xdotool and openbox when missing;
# exits non-zero on failure.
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
source "$here/x_session.sh"
install_missing e2e Xvfb:xvfb xdotool:xdotool openbox:openbox python3:python3 cc:gcc

work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-e2e-XXXXXX")"
xvfb_pid=""
wm_pid=""
program_pid=""
cleanup() {
  # The program first, while its display is still there.
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$wm_pid" ] && stop "$wm_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  return 0
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*" >&2
  echo "e2e: files kept in $work" >&2
  for log in "$work"/*/stderr "$work"/*/check; do
    [ -s "$log" ] && { echo "--- $log"; cat "$log"; } >&2
  done
  exit 1
}

# Runs the command until it succeeds, every tenth of a second for at most
# SECONDS_ seconds; false when it never did.
wait_for() {
  local seconds="$1"
  shift
  local tries=$((seconds * 10))
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# [SECTION] The virtual display
mkdir -p "$work/fb"
start_xvfb "$work" -fbdir "$work/fb"
unset VANTORIL_WHOLE_MULTIPLES
screen="$work/fb/Xvfb_screen0"
cc -o "$work/x_helper" "$here/x_helper.c" -lX11 || fail "cannot build the X helper"

# [SECTION] Steps
# Starts the program in a fresh directory and waits for its window.
start_program() {
  local dir="$work/$1"
  mkdir -p "$dir"
  (cd "$dir" && exec "$program" --data-dir "$dir" >"$dir/stdout" 2>"$dir/stderr") &
  program_pid=$!
  run="$1"
  window=""
  # Thirty seconds at most: a loaded machine of two cores can be that slow.
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended before showing its window"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$1: no window appeared"
  geometry
  if [ -n "$wm_pid" ]; then
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  else
    # Without a window manager the window under the pointer has the keyboard.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  fi
  wait_for 5 has_focus || fail "$1: the window does not get the keyboard"
}

has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}

geometry() {
  eval "$("$work/x_helper" geometry "$window")"
}

# True when the window's geometry is WxH+X+Y (the place may be left out).
geometry_is() {
  geometry
  [ "${WIDTH}x${HEIGHT}" = "$1" ] && { [ $# -eq 1 ] || [ "$X,$Y" = "$2" ]; }
}

wait_geometry() {
  wait_for 5 geometry_is "$@" \
    || fail "$run: the window is ${WIDTH}x${HEIGHT} at $X,$Y, not $1${2:+ at $2}"
}

# Checks a picture of the window, taking it again until it passes.
picture() {
  local name="$1"
  shift
  geometry
  # The pointer is drawn into the screen's pixels: keep it on the picture.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  wait_for 5 python3 "$here/window_picture.py" "$1" "$screen" "$X" "$Y" "$WIDTH" "$HEIGHT" "${@:2}" \
    "$work/$run/$name.png" >"$work/$run/check" 2>&1 \
    || fail "$run: the picture $name is wrong (see $work/$run/$name.png)"
  echo "e2e: $run: $(tail -n1 "$work/$run/check")"
}

title_is() {
  [ "$(xdotool getwindowname "$window")" = "$1" ]
}

wait_title() {
  wait_for 6 title_is "$1" \
    || fail "$run: the title is \"$(xdotool getwindowname "$window")\", not \"$1\""
  echo "e2e: $run: title \"$1\""
}

# Types keys at the pace of a quick typist: a prompt throws away keys typed
# before it appeared, as the program has always done, so the next key must
# not come before the program has taken the last one.
key() {
  xdotool key --clearmodifiers --delay 150 "$@"
}

# Waits for the program to end by itself; checks status 0 and the saved set.
expect_clean_end() {
  local status=0
  wait_for 10 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "$run: the program is still running"
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "$run: exit status $status"
  local saved="$work/$run/LASTR123.SCR"
  [ -f "$saved" ] || fail "$run: no LASTR123.SCR"
  local size
  size="$(stat -c %s "$saved")"
  [ "$size" -eq 22257 ] || fail "$run: LASTR123.SCR has $size bytes, not 22257"
  echo "e2e: $run: status 0, LASTR123.SCR of 22257 bytes"
}

past_information() {
  key KP_Down   # as a keypad key
  picture main main
}

# The clipboard view, past its instructions: the display light to its edges.
clipboard_view() {
  past_information
  key g Return space
  picture clipboard-view filled 0 0 "$WIDTH" "$HEIGHT"
}

# [SECTION] The command line
"$program" --version | grep -q "^Vantoril 1.23$" || fail "--version"
"$program" --help | grep -q -- "^  --data-dir DIR" || fail "--help does not list --data-dir"
"$program" --help | grep -q -- "--whole-multiples" || fail "--help does not name --whole-multiples"

# [SECTION] Without a window manager
start_program bare
opened="${WIDTH}x${HEIGHT}"
opened_at="$X,$Y"
picture opened info
clipboard_view
key Print
wait_for 5 test -f "$work/bare/VANT0001-4x3.PNG" \
  || fail "bare: Print Screen saved no VANT0001.PNG and VANT0001-4x3.PNG"
[ -f "$work/bare/VANT0001.PNG" ] || fail "bare: no VANT0001.PNG beside its 4:3 copy"
wait_title "Vantoril – saved VANT0001.PNG"
key alt+Return
wait_geometry 1280x1024 0,0
picture full-screen filled 0 32 1280 960
key alt+Return
wait_geometry "$opened" "$opened_at"
picture back filled 0 0 "$WIDTH" "$HEIGHT"
key space
"$work/x_helper" delete "$window" || fail "bare: cannot send the close message"
expect_clean_end

for signal in TERM HUP; do
  start_program "sig$signal"
  past_information
  kill -s "$signal" "$program_pid"
  expect_clean_end
done

# Without a sound device the beep of a refused key (PgUp on screen 12) is
# seen: the band around the picture flashes. Escape typed while it shows is
# kept for the main display: once the band has gone, the Quit question is
# on the status row.
export SDL_AUDIODRIVER=no-such-audio-driver
start_program silent
export SDL_AUDIODRIVER=dummy
past_information
python3 "$here/flash_watch.py" "$screen" "$X" "$Y" "$WIDTH" "$HEIGHT" 5 \
  xdotool key --clearmodifiers Escape >"$work/silent/flash" 2>&1 &
watch_pid=$!
wait_for 5 grep -q watching "$work/silent/flash" || fail "silent: the flash watch did not start"
key Prior
wait "$watch_pid" || fail "silent: $(tail -n1 "$work/silent/flash")"
echo "e2e: silent: $(tail -n1 "$work/silent/flash")"
picture after-beep question
grep -q "no sound device" "$work/silent/stderr" || fail "silent: the program did not say it has no sound device"
key Return space
expect_clean_end

# With a sound device (SDL's dummy one) the beep is heard, not seen: Escape
# typed 50 ms after PgUp, well within the 0.2 s of the beep, is kept too.
start_program heard
past_information
xdotool key --clearmodifiers --delay 50 Prior Escape
picture beep-answered question
key Return space
expect_clean_end

# [SECTION] Under a window manager
# Openbox as installed: its standard configuration, which gives Print Screen
# to a screenshot tool, so the window never sees that key. Its own folders
# for settings and state are empty ones of the test's.
mkdir -p "$work/openbox/config" "$work/openbox/cache" "$work/openbox/data"
[ -f /etc/xdg/openbox/rc.xml ] || fail "openbox's standard configuration /etc/xdg/openbox/rc.xml is missing"
XDG_CONFIG_HOME="$work/openbox/config" XDG_CACHE_HOME="$work/openbox/cache" XDG_DATA_HOME="$work/openbox/data" \
  openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for 10 "$work/x_helper" wm-running || fail "openbox did not start: $(cat "$work/openbox.log")"

start_program managed
clipboard_view
key ctrl+p
wait_for 5 test -f "$work/managed/VANT0001-4x3.PNG" \
  || fail "managed: Ctrl+P saved no VANT0001.PNG and VANT0001-4x3.PNG"
[ -f "$work/managed/VANT0001.PNG" ] || fail "managed: no VANT0001.PNG beside its 4:3 copy"
wait_title "Vantoril – saved VANT0001.PNG"
wait_title "Vantoril"

# Sizes and the light picture's rectangle in each, worked out by hand.
while read -r size expected; do
  xdotool windowsize "$window" "${size%x*}" "${size#*x}"
  wait_geometry "$size"
  # shellcheck disable=SC2086
  picture "window-$size" filled $expected
done <<'SIZES'
800x600   0 0 800 600
1000x500  166 0 667 500
500x800   0 212 500 375
1280x960  0 0 1280 960
SIZES

geometry
windowed="${WIDTH}x${HEIGHT}"
windowed_at="$X,$Y"
key alt+Return
wait_geometry 1280x1024 0,0
picture full-screen filled 0 32 1280 960
key alt+Return
wait_geometry "$windowed" "$windowed_at"
picture back filled 0 0 1280 960
echo "e2e: managed: Alt+Enter went to 1280x1024 and back to $windowed at $windowed_at"

key space     # out of the clipboard view
key l Return s n m y s e t Return
wait_title "Vantoril – saved screen set MYSET"
[ -f "$work/managed/MYSET" ] || fail "managed: the title says MYSET was saved, but there is none"
key l Return l m y s e t Return
wait_title "Vantoril – loaded screen set MYSET"

key Escape Return space   # quit, confirm, the "Press a key ..." after the exit save
expect_clean_end

start_program closed
past_information
"$work/x_helper" close "$window" || fail "closed: cannot ask the window manager to close the window"
expect_clean_end

echo "e2e: the window passed"
rm -rf "$work"
