#!/usr/bin/env bash
# Runs the worked script of the user guide's "Batch use" page, as a reader
# would copy it, twice in fresh folders, and checks what it makes: the files
# the page names and nothing else, the same files from both runs, pictures
# of the display's size, the listings' lines for screen 12 at the moment the
# script gives, and twelve different pictures of the set's screens.
#
#   tests/headless/guide_batch_script.sh BUILD_DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export VANTORIL_HEADLESS="$(cd "$1" && pwd)/vantoril-headless"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "guide batch script: $*" >&2
  exit 1
}

# The first sh block after the page's heading.
awk '/^## Batch use/ { page = 1 } page && /^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
  "$root/docs/user-guide.md" >"$work/batch.sh"
[ -s "$work/batch.sh" ] || fail "no script on the page"

(cd "$work" && sh batch.sh first) || fail "the script ended with status $?"
(cd "$work" && sh batch.sh second 2>/dev/null) || fail "the second run ended with status $?"
out="$work/first"

expected="SET12.SCR VALUES.TXT moment-0043-03-15.png moment2000-01-01.png moment2026-12-23.png resonances.txt set.png"
for screen in $(seq 1 12); do expected="$expected set-screen$screen.png"; done
found="$(cd "$out" && ls | LC_ALL=C sort | tr '\n' ' ')"
want="$(printf '%s\n' $expected | LC_ALL=C sort | tr '\n' ' ')"
[ "$found" = "$want" ] || fail "the folder holds '$found', not '$want'"
diff -r "$work/first" "$work/second" >/dev/null || fail "two runs made different files"

for picture in "$out"/*.png; do
  size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24])) if d[:8]==b"\x89PNG\r\n\x1a\n" else print("none")' "$picture")"
  [ "$size" = "640 350" ] || fail "$(basename "$picture") is not a 640 x 350 picture ($size)"
done
[ "$(md5sum "$out"/set-screen*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 12 ] || fail "the set's pictures are not twelve different screens"
[ "$(md5sum "$out"/moment*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 3 ] || fail "the moments' pictures are not three different screens"

# Screen 12 at 2026-12-23 14:50, the guide's own listing lines.
grep -qx 'target date: 23.12.2026             days to zero date = 10,431.631' "$out/VALUES.TXT" || fail "VALUES.TXT: no target date line"
grep -qx '  0  16.12.2026   10,439.13194           0.01071475484953' "$out/VALUES.TXT" || fail "VALUES.TXT: no line for column 0"
grep -qx '184  23.12.2026   10,431.63194           0.01055813371128' "$out/VALUES.TXT" || fail "VALUES.TXT: no line for the target's column"
[ "$(grep -cE '^ *[0-9]+  [0-9]{2}\.[0-9]{2}\.[0-9]{4} ' "$out/VALUES.TXT")" -eq 369 ] || fail "VALUES.TXT: not one line for each of the 369 columns"
tr -d '\r' <"$out/resonances.txt" | grep -q '^ TD 23.12.2026   14:50     10431.631944444      0.010558133711$' || fail "resonances.txt: no target date line"
[ "$(stat -c %s "$out/SET12.SCR")" -eq 22257 ] || fail "SET12.SCR is not a set of twelve screens"
echo "guide batch script: $(ls "$out" | wc -l) files, as the page says, the same from two runs"
