#!/usr/bin/env python3
"""Checks that the program's folders include one another only downward.

Each folder of src/ may include the folders listed for it below, and itself.
The hosts may include only the console's host interface and the plain tables
it shares with them; a host's main.cpp also starts the program through
shell/shell.h. Nothing under src/ calls the system (files, folders,
processes, signals, waits on descriptors) but the file layer and the host
interface's clock: a call of one of the system's functions by name anywhere
else is a fault. Prints every fault and exits with 1 when there is one.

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

# The system's functions the program reaches files, folders, processes,
# signals and descriptors with; called anywhere under src/ but in
# SYSTEM_SEAM, each is a way out that no test can put a fault in.
SYSTEM_FUNCTIONS = (
    "open openat creat read write pread pwrite close lseek fsync fdatasync ftruncate truncate "
    "stat lstat fstat fstatat statx access rename renameat renameat2 link linkat symlink unlink unlinkat "
    "mkdir rmdir chdir fchdir getcwd opendir fdopendir readdir closedir scandir readlink realpath "
    "chmod fchmod chown fchown lchown flock lockf fcntl ioctl poll ppoll select pselect epoll_wait "
    "kill raise signal sigaction getpid getppid getuid geteuid getgid getegid mkstemp mkfifo mknod "
    "fork vfork execv execve execvp system popen getenv setenv unsetenv dup dup2 pipe socket "
    "fopen freopen fdopen tmpfile remove sleep usleep nanosleep"
).split()
SYSTEM_CALL = re.compile(r"(?<![\w.>])(?:::|std::)?(" + "|".join(SYSTEM_FUNCTIONS) + r")\s*\(")
SYSTEM_NAMESPACE = re.compile(r"\bstd::(filesystem|this_thread)\b")
# The seam: the file layer, and the host interface's reading of the local
# clock for the hosts.
SYSTEM_SEAM = {"console/file_layer.cpp", "console/host.cpp"}


def code_only(text):
    """The text without comments and string literals."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.DOTALL)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"//[^\n]*", "", text)


def system_calls(path, relative):
    """The calls of the system under src/ outside the seam."""
    if relative in SYSTEM_SEAM:
        return []
    faults = []
    for number, line in enumerate(code_only(path.read_text()).splitlines(), 1):
        for match in SYSTEM_CALL.finditer(line):
            faults.append(f"src/{relative}:{number}: calls the system ({match.group(1)}) outside the file layer")
        for match in SYSTEM_NAMESPACE.finditer(line):
            faults.append(f"src/{relative}:{number}: uses std::{match.group(1)} outside the file layer")
    return faults


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = []
    for path in sources(root / "src"):
        layer = path.relative_to(root / "src").parts[0]
        faults += system_calls(path, path.relative_to(root / "src").as_posix())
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
        print(f"{len(faults)} faults in the layer order or the seam to the system", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
