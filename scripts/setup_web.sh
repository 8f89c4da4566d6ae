#!/usr/bin/env bash
# What the web page needs beyond the native build: Debian's Emscripten to
# build it, Node and npm to run the build's tools and the page's tests,
# pandoc to make the page's guide from the documentation, and Debian's
# chromium and firefox-esr for the tests. Sourced by web.sh and by test.sh's part
# for the page. Installs the missing Debian packages (as root, or through
# sudo) and defines:
#   vantoril_web_tools_missing  prints what is still missing (nothing: all there)
#   vantoril_web_test_tools     installs tests/web's pinned npm packages from
#                               its lock file into build/web-test-tools when
#                               they are missing; false when that fails
# Debian's emcc runs Node with Debian's own modules (acorn); a node that is
# not Debian's finds them through NODE_PATH.
vantoril_web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The installing goes through setup.sh's vantoril_install_stage; a script that
# sources this file alone (the page's tests, its benchmark) gets it here.
declare -F vantoril_install_stage >/dev/null || source "$vantoril_web_root/scripts/setup.sh"
# The command each package brings: a package is installed only where its
# command is missing (a node from elsewhere brings its own npm).
vantoril_web_packages=(emcc:emscripten node:nodejs npm:npm chromium:chromium python3:python3 pandoc:pandoc
                        firefox-esr:firefox-esr)
# The page's test tools are installed under the build folder, where the tests
# and the page's benchmark find them through NODE_PATH.
vantoril_web_tools_dir="$vantoril_web_root/build/web-test-tools"
export NODE_PATH="$vantoril_web_tools_dir/node_modules:/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# No tool may fetch a browser of its own: the tests drive Debian's.
export PUPPETEER_SKIP_DOWNLOAD=1

vantoril_web_install() {
  local missing=() entry
  for entry in "${vantoril_web_packages[@]}"; do
    command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # Says what it installs and shows apt's progress.
  vantoril_install_stage "the web page" "${missing[@]}"
}

vantoril_web_tools_missing() {
  local tool missing=()
  for tool in emcc emcmake node npm chromium python3 pandoc; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ ${#missing[@]} -gt 0 ] && echo "no ${missing[*]}"
  return 0
}

vantoril_web_test_tools() {
  local pinned="$vantoril_web_root/tests/web" dir="$vantoril_web_tools_dir"
  if [ -d "$dir/node_modules/puppeteer-core" ] && [ "$dir/node_modules/.package-lock.json" -nt "$pinned/package-lock.json" ]; then
    return 0
  fi
  mkdir -p "$dir"
  cp "$pinned/package.json" "$pinned/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

vantoril_web_install || echo "setup_web.sh: could not install every package the web page needs" >&2
