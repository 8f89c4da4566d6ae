#!/bin/sh
# Runs every key script of tests/headless/compare through two headless
# drivers with the same clock and compares all they leave behind byte for
# byte: pictures, text dumps, the log of tones and keys, the printer file,
# the saved screen sets and listings, exit status and standard error. A
# script NAME.keys may come with an executable NAME.setup that puts the
# files it loads into the data folder first.
#
#   tests/headless/compare_builds.sh OLD/vantoril-headless NEW/vantoril-headless [SCRIPT.keys ...]
#
# Meant for changes that must not change what the program does: build the
# program before and after the change and give both drivers. Exit status 0
# when every run is the same, 1 when any differs (the differences are listed).
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 OLD-DRIVER NEW-DRIVER [SCRIPT.keys ...]" >&2
    exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")
if [ $# -eq 0 ]; then
    set -- "$here"/compare/*.keys
fi

# COMPARE_KEEP=DIR keeps the runs there for a look.
if [ -n "${COMPARE_KEEP:-}" ]; then
    work=$COMPARE_KEEP
    rm -rf "$work" && mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
clock=2026-12-23T14:50

# The help and information screens name the documentation folder, which a
# driver finds beside itself as an installed one does: each driver runs from
# the same place, so that both name the same folder.
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/doc/vantoril"
touch "$prefix/share/doc/vantoril/user-guide.md"

# One run: a fresh data directory, pictures and texts beside it. Both
# drivers run in the same folder, which the driver's messages and the
# program's texts may name, and the results are moved aside afterwards.
run() {
    driver=$1 script=$2 into=$3
    place=$work/run
    rm -rf "$place"
    mkdir -p "$place/data" "$place/out"
    # A script that loads files of its own comes with NAME.setup, which
    # writes them into the data folder before each run.
    if [ -x "${script%.keys}.setup" ]; then
        "${script%.keys}.setup" "$place/data"
    fi
    cp "$driver" "$prefix/bin/vantoril-headless"
    status=0
    "$prefix/bin/vantoril-headless" --clock "$clock" --keys "$script" --data-dir "$place/data" --out "$place/out" \
        --log "$place/log.txt" --printer "$place/data/PRINTER.TXT" >"$place/stdout.txt" 2>"$place/stderr.txt" || status=$?
    echo "$status" >"$place/status.txt"
    mkdir -p "$(dirname "$into")"
    mv "$place" "$into"
}

differ=0
for script in "$@"; do
    name=$(basename "$script" .keys)
    script=$(realpath "$script")
    run "$old" "$script" "$work/$name/old"
    run "$new" "$script" "$work/$name/new"
    files=$(cd "$work/$name/old" && find . -type f | wc -l)
    if diff -r "$work/$name/old" "$work/$name/new" >"$work/$name.diff" 2>&1; then
        echo "same      $name ($files files, exit $(cat "$work/$name/old/status.txt"))"
    else
        echo "DIFFERENT $name"
        sed 's/^/    /' "$work/$name.diff" | head -20
        differ=1
    fi
done
exit $differ
