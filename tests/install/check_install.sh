#!/usr/bin/env bash
# The program as a user's machine gets it: installed into a temporary prefix,
# checked with Debian's validators, started through its menu entry, and
# packaged as a .deb.
#
#   tests/install/check_install.sh BUILD_DIR
#
# Checks that every installed file is in place; that desktop-file-validate,
# appstreamcli and man accept the menu entry, the AppStream metadata and the
# manual pages; that the installed programs answer --version and --help and
# name the installed documentation; that a data directory which cannot be
# made is refused with status 1, as is a window without a display; that the
# menu entry's Exec line, under a virtual X display with a fresh home folder,
# creates ~/.local/share/vantoril and saves the screens there, with nothing on
# standard error but the program's own lines; and that the package holds the
# same files, has its dependencies and passes lintian. Exits non-zero on
# failure.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../host/x_session.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-install-XXXXXX")"
prefix="$work/prefix"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT
fail() {
  echo "install: FAILED: $*" >&2
  echo "install: files kept in $work" >&2
  exit 1
}

# [SECTION] Every file in place
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
expected=(
  bin/vantoril bin/vantoril-headless
  share/man/man1/vantoril.1.gz share/man/man1/vantoril-headless.1.gz
  share/applications/org.vantoril.Vantoril.desktop
  share/metainfo/org.vantoril.Vantoril.metainfo.xml
  share/doc/vantoril/user-guide.md share/doc/vantoril/wave.md share/doc/vantoril/calendars.md
  share/doc/vantoril/resonances.md
  share/doc/vantoril/README.md share/doc/vantoril/images/main.png
  share/doc/vantoril/copyright
)
# Only the package carries these.
debian_only=(share/doc/vantoril/changelog.Debian.gz share/lintian/overrides/vantoril)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/vantoril.png")
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for file in "${debian_only[@]}"; do
  [ -e "$prefix/$file" ] && fail "$file is installed, but only the package should carry it"
done
# The installed documents lie side by side: every link between them, and to
# their pictures, must reach a file there.
python3 - "$prefix/share/doc/vantoril" <<'PY' || fail "broken links in the installed documents"
import pathlib, re, sys
folder = pathlib.Path(sys.argv[1])
broken = []
for page in sorted(folder.glob("*.md")):
    for target in re.findall(r"\]\(([^)#:]+)(?:#[^)]*)?\)", page.read_text()):
        if not (page.parent / target).is_file():
            broken.append(f"{page.name} -> {target}")
print("\n".join(broken), file=sys.stderr)
sys.exit(1 if broken else 0)
PY
for size in 16 48 256; do
  python3 - "$prefix/share/icons/hicolor/${size}x${size}/apps/vantoril.png" "$size" <<'PY' || fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
width, height = struct.unpack(">II", data[16:24])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and width == height == int(sys.argv[2]) else 1)
PY
done
echo "install: ${#expected[@]} files in place under a temporary prefix"

# [SECTION] Debian's validators
desktop-file-validate "$prefix/share/applications/org.vantoril.Vantoril.desktop" >"$work/desktop.log" 2>&1 \
  || fail "desktop-file-validate: $(cat "$work/desktop.log")"
[ -s "$work/desktop.log" ] && fail "desktop-file-validate: $(cat "$work/desktop.log")"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.vantoril.Vantoril.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.log")"
for page in vantoril vantoril-headless; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" \
    >"$work/$page.txt" 2>"$work/$page.warnings" || fail "man $page: $(cat "$work/$page.warnings")"
  [ -s "$work/$page.warnings" ] && fail "man $page warns: $(cat "$work/$page.warnings")"
  for section in SYNOPSIS OPTIONS FILES "EXIT STATUS" EXAMPLE; do
    grep -q "^$section" "$work/$page.txt" || fail "man $page has no $section"
  done
  grep -q -- "--data-dir" "$work/$page.txt" || fail "man $page does not describe --data-dir"
done
grep -q "VANTORIL_RENDERER" "$work/vantoril.txt" || fail "man vantoril does not say how the renderer is chosen"
echo "install: desktop-file-validate, appstreamcli and man accept what is installed"

# [SECTION] The installed programs
for program in vantoril vantoril-headless; do
  "$prefix/bin/$program" --version | grep -qx "Vantoril 1.23" || fail "$program --version"
  for option in --data-dir --help --version; do
    "$prefix/bin/$program" --help | grep -q -- "^ *$option" || fail "$program --help does not list $option"
  done
  # One form of help and of a bad command line for both programs.
  "$prefix/bin/$program" --help 2>"$work/help.err" | head -n 1 | grep -qx "Usage: $program \[OPTION\]\.\.\." \
    && [ ! -s "$work/help.err" ] || fail "$program --help does not start with its usage line"
  for bad in --no-such-option "--data-dir" "--help=yes" "--printer a --printer b"; do
    status=0
    # shellcheck disable=SC2086
    "$prefix/bin/$program" $bad </dev/null >"$work/bad.out" 2>"$work/bad.err" || status=$?
    [ "$status" -eq 2 ] && [ ! -s "$work/bad.out" ] && [ "$(wc -l <"$work/bad.err")" -eq 2 ] \
      && grep -q "^$program: ." "$work/bad.err" \
      && [ "$(tail -n 1 "$work/bad.err")" = "Try '$program --help' for more information." ] \
      || fail "$program $bad: status $status, $(cat "$work/bad.out" "$work/bad.err")"
  done
done
docs="$prefix/share/doc/vantoril/"
printf '<text information>' | "$prefix/bin/vantoril-headless" --out "$work/shown" --data-dir "$work/headless" \
  >/dev/null 2>&1 || true
# Indented by two, as much of it as the 80 columns hold (the temporary
# folder of the test command is deep).
shown="  $docs"
shown="${shown:0:79}"
cut -c1-"${#shown}" "$work/shown/information.txt" | grep -Fxq -- "$shown" ||
  fail "the information screen does not name $docs"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/bin/vantoril" --data-dir "$work/nodisplay" \
  >/dev/null 2>"$work/nodisplay.err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] && grep -q "no display" "$work/nodisplay.err" \
  || fail "without a display: status $status, $(cat "$work/nodisplay.err")"
[ -e "$work/nodisplay" ] && fail "without a display: the data directory was made all the same"

start_xvfb "$work"
touch "$work/a-file"
for program in vantoril vantoril-headless; do
  status=0
  "$prefix/bin/$program" --data-dir "$work/a-file/data" </dev/null >/dev/null 2>"$work/refused" || status=$?
  [ "$status" -eq 1 ] && grep -q "cannot use $work/a-file/data" "$work/refused" \
    || fail "$program --data-dir under a file: status $status, $(cat "$work/refused")"
done
echo "install: the installed programs answer, name $docs and refuse what they cannot use"

# [SECTION] Started from the menu
home="$work/home"
mkdir -p "$home"
exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.vantoril.Vantoril.desktop")"
# As a desktop starts it: from the home folder, found on the PATH, and with
# whatever sound there is (none here, as a rule).
(cd "$home" && exec env -u XDG_DATA_HOME -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY \
   HOME="$home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" PATH="$prefix/bin:$PATH" \
   sh -c "exec $exec_line" >"$work/menu.out" 2>"$work/menu.err") &
program_pid=$!
window="$(window_of "$program_pid" "from the menu" "$work/menu.err")"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 1
xdotool key KP_Down
sleep 1
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "from the menu: exit status $status"
saved="$home/.local/share/vantoril/LASTR123.SCR"
[ -f "$saved" ] && [ "$(stat -c %s "$saved")" -eq 22257 ] || fail "from the menu: no LASTR123.SCR of 22257 bytes in ~/.local/share/vantoril"
[ -e "$home/LASTR123.SCR" ] && fail "from the menu: the screens were saved in the home folder"
if grep -qv "^vantoril: " "$work/menu.err"; then
  fail "from the menu: other programs' messages on standard error: $(cat "$work/menu.err")"
fi
[ "$(wc -l <"$work/menu.err")" -le 1 ] || fail "from the menu: more than one line of its own: $(cat "$work/menu.err")"
echo "install: started from the menu entry, it saved its screens in ~/.local/share/vantoril" \
  "($(wc -l <"$work/menu.err") line on standard error)"

# [SECTION] The Debian package
rm -f "$build"/vantoril_*.deb
cmake --build "$build" --target package >"$work/package.log" 2>&1 || fail "cpack: $(tail -n 20 "$work/package.log")"
package="$build/vantoril_1.23-1_amd64.deb"
[ -f "$package" ] || fail "no $(basename "$package")"
dpkg-deb -c "$package" | awk '{print $6}' >"$work/contents"
for file in "${expected[@]}" "${debian_only[@]}"; do
  grep -qx "./usr/$file" "$work/contents" || fail "the package lacks /usr/$file"
done
depends="$(dpkg-deb -f "$package" Depends)"
for library in libc6 libsdl2-2.0-0 libpng16-16; do
  [[ "$depends" == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done
TMPDIR="$work" lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "install: $(basename "$package") holds every file, depends on $depends; lintian passes"

rm -rf "$work"
