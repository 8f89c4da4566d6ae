#!/usr/bin/env bash
# How often an idle window wakes: the voluntary context switches of all the
# window program's threads while it waits for a key, with a sound device
# (SDL's dummy driver, which plays to nowhere at a real device's pace) and
# without one. A measurement to read, not a test: it passes whatever it
# finds.
#
#   tests/host/idle_wakeups.sh [--seconds N] PROGRAM...
#
# Give it several builds of the window program (build/vantoril of two
# branches, say) to compare them. Each is measured three ways, after the
# information screen: idle with a sound device; idle after a refused key's
# beep, once the beep has had time to end; and idle without a sound device.
# Needs Xvfb and xdotool (installed when missing).
set -euo pipefail

seconds=10
if [ "${1:-}" = "--seconds" ]; then
  seconds="$2"
  shift 2
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--seconds N] PROGRAM..." >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x_session.sh"
install_missing idle Xvfb:xvfb xdotool:xdotool

work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-idle-XXXXXX")"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && stop "$program_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "idle: $*" >&2
  exit 1
}

start_xvfb "$work"

# The voluntary context switches of every thread of the process so far.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# measure PROGRAM AUDIO_DRIVER BEEP: prints the switches per second over
# the measured seconds.
measure() {
  local program="$1" driver="$2" beep="$3" dir
  dir="$(mktemp -d "$work/run-XXXXXX")"
  (cd "$dir" && SDL_AUDIODRIVER="$driver" exec "$program" --data-dir "$dir" >"$dir/stdout" 2>"$dir/stderr") &
  program_pid=$!
  local window
  window="$(window_of "$program_pid" "$program" "$dir/stderr")" || exit 1
  # Without a window manager the window under the pointer has the keyboard.
  xdotool mousemove --window "$window" 100 100
  sleep 1
  xdotool key space   # past the information screen
  if [ "$beep" = yes ]; then
    sleep 1
    xdotool key s     # not a command: the short beep
  fi
  # Time for the graph, the beep and a sound device's linger after it.
  sleep 3
  local before after
  before="$(switches "$program_pid")"
  sleep "$seconds"
  after="$(switches "$program_pid")"
  stop "$program_pid"
  program_pid=""
  awk -v n=$((after - before)) -v s="$seconds" 'BEGIN { printf "%7d in %s s  (%.1f a second)", n, s, n / s }'
}

printf '%-44s %-34s %-34s %s\n' "program" "idle, sound device" "after a beep, sound device" "idle, no sound device"
for given in "$@"; do
  [ -x "$given" ] || fail "$given is not a program"
  program="$(realpath "$given")"
  with="$(measure "$program" dummy no)"
  beeped="$(measure "$program" dummy yes)"
  without="$(measure "$program" no-such-audio-driver no)"
  printf '%-44s %-34s %-34s %s\n' "$given" "$with" "$beeped" "$without"
done
