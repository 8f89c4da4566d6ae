# What the window tests share, sourced by them: the commands they need,
# stopping a process of theirs, a virtual X display and the wait for a
# program's window.

# The test scripts' Python helpers leave no compiled modules beside them.
export PYTHONDONTWRITEBYTECODE=1

# install_missing LABEL COMMAND:PACKAGE ...: installs the packages whose
# command is not there.
install_missing() {
  local label="$1" pair
  shift
  local missing=()
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || missing+=("${pair##*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "$label: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# stop PID: asks a process of ours to end, and makes it after five seconds.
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

# start_xvfb WORK [XVFB OPTIONS...]: a 1280 x 1024 virtual display, its
# number in WORK/display; sets xvfb_pid and DISPLAY, keeps the program off
# Wayland and its sound on the dummy driver, and the session's own files in
# WORK. Calls fail when it does not come.
start_xvfb() {
  local work="$1"
  shift
  # Only the socket in the temporary folder's .X11-unix: the abstract one is
  # shared by every system that shares this network, so two test runs whose
  # temporary folders differ (containers, roots side by side) would pick one
  # number and the program could reach the other run's display.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 "$@" -nolisten tcp -nolisten local 3>"$work/display" 2>"$work/xvfb.log" &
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
  # What the window's sound and desktop libraries keep between runs (a
  # sound server's cookie and sockets, caches) stays in WORK.
  mkdir -p -m 700 "$work/runtime" "$work/config" "$work/cache"
  export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
}

# window_of PID WHAT [LOG]: waits up to thirty seconds (a loaded machine of
# two cores may take that long to start the program) for a visible window of
# the process and prints its id; calls fail (naming WHAT, with the LOG file's
# text) when the process ends first or no window comes.
window_of() {
  local pid="$1" what="$2" log="${3:-/dev/null}" window=""
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$what: the program ended before showing its window $(cat "$log")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$what: no window appeared"
  echo "$window"
}
