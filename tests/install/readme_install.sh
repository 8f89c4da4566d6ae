#!/usr/bin/env bash
# The README's way to install, in a clean copy of the source tree:
# scripts/run.sh (here with --version, so that no window is needed), then
# `cmake --install build` into a temporary prefix. Checks that the install
# is complete and that the installed program runs; that after a second
# install elsewhere the README's uninstall of the first removes every file
# it put in place and the folders it made, and nothing else (another's file,
# the second install), and then that of the second; and that an install
# from a build missing one of its files fails with nothing put in place.
#
#   tests/install/readme_install.sh SOURCE_DIR
#
# Exits non-zero on failure.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 SOURCE_DIR" >&2
  exit 2
fi
source_dir="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/vantoril-readme-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "readme install: FAILED: $*" >&2
  exit 1
}

# The files a clone has, as they are in the working tree (not yet committed
# changes too), without any build folder.
clone="$work/clone"
mkdir -p "$clone"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' - |
     tar --null -T - -cf -) | tar -xf - -C "$clone"
else
  tar -C "$source_dir" --exclude='./build*' -cf - . | tar -xf - -C "$clone"
fi

echo "readme install: scripts/run.sh --version in a clean copy"
(cd "$clone" && scripts/run.sh --version) >"$work/run.log" 2>&1 || fail "scripts/run.sh: $(tail -n 30 "$work/run.log")"
tail -n 1 "$work/run.log" | grep -qx "Vantoril [0-9.]*" || fail "scripts/run.sh --version: $(tail -n 5 "$work/run.log")"

echo "readme install: cmake --install build --prefix PREFIX"
prefix="$work/prefix"
(cd "$clone" && cmake --install build --prefix "$prefix") >"$work/install.log" 2>&1 \
  || fail "cmake --install after scripts/run.sh: $(cat "$work/install.log")"
for file in bin/vantoril bin/vantoril-headless share/man/man1/vantoril.1.gz share/man/man1/vantoril-headless.1.gz \
    share/icons/hicolor/48x48/apps/vantoril.png share/doc/vantoril/README.md; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
"$prefix/bin/vantoril-headless" --version | grep -qx "Vantoril [0-9.]*" || fail "the installed vantoril-headless does not run"
# Every file the install names is in place.
while IFS= read -r file; do
  [ -e "$file" ] || fail "the install manifest names $file, which is missing"
done <"$clone/build/install_manifest.txt"
echo "readme install: $(wc -l <"$clone/build/install_manifest.txt") files installed"

echo "readme install: a second install elsewhere, then the README's uninstall of each"
# The README's uninstall, with the prefix it names replaced by the test's.
uninstall="$(grep -o 'cmake -P ~/.local/lib/vantoril/uninstall.cmake' "$source_dir/README.md" | head -n 1)"
[ -n "$uninstall" ] || fail "the README shows no uninstall command of the form this test runs"
uninstaller=lib/vantoril/uninstall.cmake
second="$work/second/prefix"
mkdir -p "$work/second"
(cd "$clone" && cmake --install build --prefix "$second") >"$work/second.log" 2>&1 \
  || fail "a second install from the same build: $(cat "$work/second.log")"
# A file of someone else's in a folder the install made stays, and so does
# that folder.
echo "another program's" >"$prefix/share/applications/other.desktop"
cmake -P "$prefix/$uninstaller" >"$work/uninstall.log" 2>&1 || fail "the uninstall: $(cat "$work/uninstall.log")"
left="$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')"
[ "$left" = "./share ./share/applications ./share/applications/other.desktop " ] ||
  fail "the uninstall left $left (only the other program's file and its folders may stay)"
[ -x "$second/bin/vantoril" ] || fail "the uninstall of one install removed the other's"
cmake -P "$second/$uninstaller" >"$work/uninstall2.log" 2>&1 || fail "the second uninstall: $(cat "$work/uninstall2.log")"
[ ! -e "$second" ] || fail "the second uninstall left $(cd "$second" && find . | head -n 5 | tr '\n' ' ')"
[ -d "$work/second" ] || fail "the uninstall removed a folder the install did not make"
echo "readme install: each uninstall removed its install and the folders it made, and nothing else"

echo "readme install: an install from a build that lacks a file"
rm "$clone/build/generated/packed/vantoril-headless.1.gz"
if (cd "$clone" && cmake --install build --prefix "$work/partial") >"$work/partial.log" 2>&1; then
  fail "cmake --install succeeded without a manual page"
fi
grep -q "nothing was installed" "$work/partial.log" || fail "the failed install does not say why: $(cat "$work/partial.log")"
[ -e "$work/partial" ] && fail "the failed install left $(cd "$work/partial" && find . -type f | head -n 3)"
echo "readme install: it fails, with nothing put in place"
