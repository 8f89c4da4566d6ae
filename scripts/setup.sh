#!/usr/bin/env bash
# Installs the Debian packages Vantoril needs to build, run and be tested,
# when any is missing. Sourced by run.sh and test.sh.
set -euo pipefail

vantoril_packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux
  clang libclang-rt-14-dev
  xvfb xdotool openbox python3
  desktop-file-utils appstream lintian dpkg-dev man-db
  strace
)

vantoril_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

vantoril_install_missing "${vantoril_packages[@]}"
