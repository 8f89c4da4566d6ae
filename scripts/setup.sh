#!/usr/bin/env bash
# Installs the Debian packages Vantoril needs to be built and to run, when
# any is missing, saying what it installs and showing apt's progress a line
# per stage. Sourced by run.sh and test.sh; test.sh adds its own tools with
# vantoril_install_stage.
set -euo pipefail

vantoril_packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux
  # what the Debian package (cmake --build build --target package) is made with
  file dpkg-dev
)

# vantoril_install_stage WHAT PACKAGE...: installs those of the packages
# that are missing, for WHAT ("building and running"). apt's own output goes
# to build/apt.log; on the terminal a line each time the download, or the
# unpacking and setting up, has gone another quarter of the way.
vantoril_install_stage() {
  local what="$1"
  shift
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local setup_root log sudo=""
  setup_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  mkdir -p "$setup_root/build"
  log="$setup_root/build/apt.log"
  : >>"$log"
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "setup: for $what: ${missing[*]}"
  echo "setup: reading the package lists (apt's output goes to build/apt.log)"
  if ! $sudo apt-get update >>"$log" 2>&1; then
    echo "setup: apt-get update failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  # apt's simulation names each package it installs; one it upgrades on
  # the way (a newer version from the updates) has the old version in
  # brackets.
  local plan count upgrades
  plan="$(apt-get -s install "${missing[@]}" 2>/dev/null | grep '^Inst ' || true)"
  count="$(printf '%s\n' "$plan" | grep -c '^Inst [^ ]* [^[]' || true)"
  upgrades="$(printf '%s\n' "$plan" | grep -c '^Inst [^ ]* \[' || true)"
  local also=""
  [ "$upgrades" -gt 0 ] && also=", and upgrading $upgrades"
  echo "setup: installing $count packages, these and what they need$also"
  # apt reports its progress on file descriptor 3 as "dlstatus:..." and
  # "pmstatus:...:PERCENT:..." lines; sudo closes inherited descriptors, so
  # the redirection is made on its side.
  if ! $sudo env DEBIAN_FRONTEND=noninteractive bash -c \
      'exec apt-get install -y -o APT::Status-Fd=3 "$@" 3>&1 >>"$0" 2>&1' "$log" "${missing[@]}" |
      awk -F: '
        $1 == "dlstatus" || $1 == "pmstatus" {
          stage = $1 == "dlstatus" ? "downloading" : "unpacking and setting up"
          step = int($3 / 25) * 25
          if (stage != last_stage || step > last_step) {
            printf "setup: %s, %d%%\n", stage, step
            fflush()
            last_stage = stage; last_step = step
          }
        }
        # apt stops reporting a little short of the end of the last stage.
        END {
          if (last_stage != "" && last_step < 100) printf "setup: unpacking and setting up, 100%%\n"
        }'; then
    echo "setup: apt-get install failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  echo "setup: installed the packages for $what"
}

# The older name, for scripts that install a few packages of their own.
vantoril_install_missing() { vantoril_install_stage "Vantoril" "$@"; }

vantoril_install_stage "building and running Vantoril" "${vantoril_packages[@]}"
