# What the window tests share, sourced by them: the commands they need,
# stopping a process of theirs, and a virtual X display.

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
# Wayland and its sound on the dummy driver. Calls fail when it does not come.
start_xvfb() {
  local work="$1"
  shift
  Xvfb -displayfd 3 -screen 0 1280x1024x24 "$@" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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
}
