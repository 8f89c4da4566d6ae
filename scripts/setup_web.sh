#!/usr/bin/env bash
# What the web page needs beyond the native build: Debian's Emscripten and
# Node to build it, pandoc to make the page's guide from the documentation
# (and Python to serve it), and, only for the page's tests, npm, Debian's
# chromium and firefox-esr. Sourced by web.sh, by test.sh's part for the
# page, by the page's tests and its benchmark. Installs the missing Debian
# packages of the build (as root, or through sudo) and defines:
#   vantoril_web_tools_missing       prints what the build still misses (nothing: all there)
#   vantoril_web_test_install        installs what the page's tests add (npm, the browsers)
#   vantoril_web_test_tools_missing  prints what of that is still missing
#   vantoril_web_test_tools          installs tests/web's pinned npm packages from
#                                    its lock file into build/web-test-tools when
#                                    they are missing; false when that fails
# Debian's emcc runs Node with Debian's own modules (acorn); a node that is
# not Debian's finds them through NODE_PATH.
vantoril_web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The installing goes through setup.sh's vantoril_install_stage; a script that
# sources this file alone (the page's tests, its benchmark) gets it here.
declare -F vantoril_install_stage >/dev/null || source "$vantoril_web_root/scripts/setup.sh"
# The command each package brings: a package is installed only where its
# command is missing (a node from elsewhere brings its own npm). Building and
# serving the page need the first; its tests the second as well.
vantoril_web_packages=(emcc:emscripten node:nodejs python3:python3 pandoc:pandoc)
vantoril_web_test_packages=(npm:npm chromium:chromium firefox-esr:firefox-esr)
# The page's test tools are installed under the build folder, where the tests
# and the page's benchmark find them through NODE_PATH.
vantoril_web_tools_dir="$vantoril_web_root/build/web-test-tools"
export NODE_PATH="$vantoril_web_tools_dir/node_modules:/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# No tool may fetch a browser of its own: the tests drive Debian's.
export PUPPETEER_SKIP_DOWNLOAD=1

# vantoril_web_install_commands WHAT COMMAND:PACKAGE...: installs the
# packages whose command is missing, saying what and showing apt's progress.
vantoril_web_install_commands() {
  local what="$1" missing=() entry
  shift
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  vantoril_install_stage "$what" "${missing[@]}"
}

# vantoril_commands_missing COMMAND...: "no A B" for those not there.
vantoril_commands_missing() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ ${#missing[@]} -gt 0 ] && echo "no ${missing[*]}"
  return 0
}

vantoril_web_install() { vantoril_web_install_commands "the web page" "${vantoril_web_packages[@]}"; }
vantoril_web_test_install() {
  vantoril_web_install_commands "the web page's tests" "${vantoril_web_test_packages[@]}"
}
vantoril_web_tools_missing() { vantoril_commands_missing emcc emcmake node python3 pandoc; }
vantoril_web_test_tools_missing() { vantoril_commands_missing npm chromium firefox-esr; }

vantoril_web_test_tools() {
  local pinned="$vantoril_web_root/tests/web" dir="$vantoril_web_tools_dir"
  vantoril_web_test_install || return 1
  if [ -d "$dir/node_modules/puppeteer-core" ] && [ "$dir/node_modules/.package-lock.json" -nt "$pinned/package-lock.json" ]; then
    return 0
  fi
  mkdir -p "$dir"
  cp "$pinned/package.json" "$pinned/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

vantoril_web_install || echo "setup_web.sh: could not install every package the web page needs" >&2
