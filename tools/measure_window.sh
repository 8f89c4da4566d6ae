#!/usr/bin/env bash
# Measures the window program under a virtual X display: peak memory and
# processor time per frame, with each renderer forced.
#
#   tools/measure_window.sh BUILD_DIR [FRAMES]
#
# Each run starts the program in an empty data directory, leaves the
# information screen and moves the target FRAMES times with the arrow key
# (one new frame each), then quits. A run without moves gives the cost of
# starting and stopping; the difference, divided by FRAMES, is the cost of a
# frame.
set -euo pipefail
program="$(cd "$1" && pwd)/vantoril"
frames="${2:-200}"
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy

# One run: prints "max_rss_kB cpu_seconds threads".
run() {
  local renderer="$1" moves="$2" dir="$work/run"
  rm -rf "$dir"; mkdir -p "$dir"
  VANTORIL_RENDERER="$renderer" /usr/bin/time -f "%M %U %S" -o "$dir/time" \
    "$program" --data-dir "$dir" 2>/dev/null &
  local pid=$! window="" child
  for _ in $(seq 100); do
    child="$(pgrep -P "$pid" -x vantoril || true)"
    [ -n "$child" ] && window="$(xdotool search --onlyvisible --pid "$child" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 1
  xdotool key KP_Down; sleep 1
  local threads; threads="$(ls /proc/"$child"/task | wc -l)"
  [ "$moves" -gt 0 ] && xdotool key --delay 25 --repeat "$moves" Right
  [ -n "${KEEP_SHOT:-}" ] && { xdotool key Print; sleep 1; cp "$dir"/VANT0001.PNG "$KEEP_SHOT-${renderer:-chosen}-$moves.png"; }
  sleep 1
  kill -TERM "$child"; wait "$pid" || true
  read -r rss user sys <"$dir/time"
  echo "$rss $(echo "$user + $sys" | bc) $threads"
}

# An empty VANTORIL_RENDERER leaves the choice to the program.
for renderer in software accelerated ""; do
  read -r rss0 cpu0 threads <<<"$(run "$renderer" 0)"
  read -r rss1 cpu1 _ <<<"$(run "$renderer" "$frames")"
  per_frame="$(echo "scale=2; ($cpu1 - $cpu0) * 1000 / $frames" | bc)"
  echo "${renderer:-chosen by the program}: peak memory $((rss1 / 1024)) MB, ${per_frame} ms of processor time per frame," \
    "$threads threads; processor time ${cpu0} s without moves, ${cpu1} s with $frames"
done
