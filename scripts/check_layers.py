#!/usr/bin/env python3
"""Checks that the program's folders include one another only downward.

Each folder of src/ may include the folders listed for it below, and itself.
The hosts may include only the console's host interface and the plain tables
it shares with them; a host's main.cpp also starts the program through
shell/shell.h. Prints every include that breaks the order and exits with 1
when there is one.

    scripts/check_layers.py [ROOT]
"""
import pathlib
import re
import sys

# Folder -> the folders below it that it may include.
ALLOWED = {
    "model": set(),
    "console": {"model"},
    "calendar": {"model"},
    "wave": {"model", "calendar"},
    "display": {"model", "console", "calendar", "wave"},
    "screens": {"model", "console", "calendar", "wave", "display"},
    # screens/, entry/ and resonance/ stand side by side on display/.
    "entry": {"model", "console", "calendar", "wave", "display"},
    "resonance": {"model", "console", "calendar", "wave", "display"},
    "output": {"model", "console", "calendar", "wave", "display", "screens", "entry", "resonance"},
    "shell": {"model", "console", "calendar", "wave", "display", "screens", "entry", "resonance", "output"},
}

# The calendar and the wave are functions of their arguments: of the bottom
# layer they see the records, the layout, the settings and the messages, but
# not the program state.
PURE = {"calendar", "wave"}
PURE_UNSEEN = {"model/state.h"}

# What a host may see of the program: the host interface, the console's plain
# data it shows (console_data.h: the frame and the text cells, no operations)
# and the tables of keys, glyphs, colours and display size it translates with.
# Nothing of the program state: a host learns what to show only through
# Host::present.
HOST_VISIBLE = {
    "console/host.h",
    "console/console_data.h",
    "console/keys.h",
    "console/font.h",
    "console/cp437.h",
    "console/palette.h",
    "model/layout.h",
}
HOST_MAIN_VISIBLE = HOST_VISIBLE | {"shell/shell.h"}
# The web page keeps the program's folder in the browser's storage: its host
# wraps the program's file layer so that a save is final only once the
# storage has it. No other host sees the file layer.
HOST_FOLDER_VISIBLE = {"web": {"console/file_layer.h"}}
# host/common holds what both hosts do alike before the program starts; it
# sees no more of the program than a host does, and either host may use it.
HOST_SHARED = "common"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = []
    for path in sources(root / "src"):
        layer = path.relative_to(root / "src").parts[0]
        if layer not in ALLOWED:
            faults.append(f"{path.relative_to(root)}: folder {layer}/ has no place in the layer order")
            continue
        for included in INCLUDE.findall(path.read_text()):
            target = included.split("/")[0]
            if "/" not in included or target == layer:
                continue
            if target not in ALLOWED[layer]:
                faults.append(f"{path.relative_to(root)}: {layer}/ includes {included}")
            elif layer in PURE and included in PURE_UNSEEN:
                faults.append(f"{path.relative_to(root)}: {layer}/ includes {included}, the program state")
    for path in sources(root / "host"):
        host_folder = path.relative_to(root / "host").parts[0]
        visible = HOST_MAIN_VISIBLE if path.name == "main.cpp" else HOST_VISIBLE
        visible = visible | HOST_FOLDER_VISIBLE.get(host_folder, set())
        for included in INCLUDE.findall(path.read_text()):
            if included.startswith(host_folder + "/") or "/" not in included:
                continue
            if included.startswith(HOST_SHARED + "/"):
                continue
            if included not in visible:
                faults.append(f"{path.relative_to(root)}: host/{host_folder} includes {included}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes break the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
