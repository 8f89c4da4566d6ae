#!/usr/bin/env bash
# Builds Vantoril (installing what it needs) and starts it in a window. It
# keeps LASTR123.SCR and PRINTER.TXT in its data directory:
# ~/.local/share/vantoril unless --data-dir DIR is given (arguments are
# passed on to the program).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target vantoril vantoril-headless
exec "$root/build/vantoril" "$@"
