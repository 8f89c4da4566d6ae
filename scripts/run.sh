#!/usr/bin/env bash
# Builds Vantoril (installing what it needs) and starts it in a window. It
# keeps LASTR123.SCR and PRINTER.TXT in its data directory:
# ~/.local/share/vantoril unless --data-dir DIR is given (arguments are
# passed on to the program). What it builds is what `cmake --install build`
# installs: the two programs, their manual pages, icons and documents.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
echo "run.sh: building the programs in build/"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target programs
exec "$root/build/vantoril" "$@"
