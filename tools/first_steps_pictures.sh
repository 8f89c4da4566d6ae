#!/usr/bin/env bash
# Takes the pictures of docs/first-steps.md again with the headless driver,
# from the demonstration screens at a fixed clock, into docs/images/.
#   tools/first_steps_pictures.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/images}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
"$build/vantoril-headless" --fresh --no-save --strict --clock 2027-01-01T10:00 \
  --keys "$root/tools/first_steps.keys" --data-dir "$work/data" --out "$work"
for picture in "$work"/first-steps-*.png; do
  cp "$picture" "$out/"
done
