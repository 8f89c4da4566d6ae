#!/usr/bin/env python3
"""Saves killed at random moments leave either the old file or the new one.

Runs the headless program through saves of the screen set and kills it with
SIGKILL at a random moment: the save at exit, the save at exit through a
symbolic link, a save with L over an existing file, a save with L to a new
name, a save with L followed by the exit save, and the two saves written in
place over a file with a second hard link (L over such a file, and the exit
save over such a LASTR123.SCR). Every other run has its file calls slowed
down by strace's delay injection, so that kills land inside the saves too;
every other pair of rounds runs the program as the first process of a
process namespace of its own (its number 1, as in a container), where the
system allows one.

After a killed save written in place, and before the next start, one of
these comes in turn: nothing; the journals renamed as an earlier version
named them, with the number of a process that is running; a start with
--no-save that copies the set it read with L; a start with --set naming the
saved file that does the same; the file's second name removed and a start
with --fresh, whose exit save then goes by rename. A copy must be the one a
start from the old file or from the new one makes; a --fresh save must
survive the next start.
After each kill, every file the run saves must hold either its complete old
content (or not exist, when there was none) or the complete new content,
which an unkilled run of the same keys gives; never an empty, cut or mixed
file. A save written in place is whole only once its journal is recovered,
so its files are checked after the next start; the others both before and
after it. The next start of the program must leave no temporary or journal
of a save anywhere in the directory.

    tests/kill/kill_saves.py BUILD_DIR [COUNT] [--seconds LIMIT]

COUNT kills (default 200), stopped early after LIMIT seconds (default: none).
Exits with 1 at the first failure, naming the run.
"""
import argparse
import ctypes
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CLOCK = "2026-12-23T14:50"
# The calls a save makes; each waits this long in a slowed run.
SLOWED_CALLS = "openat,write,fsync,close,rename,renameat,renameat2,linkat,unlink,unlinkat,lseek,fchmod,newfstatat,fstat"
DELAY_MICROSECONDS = 1500


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Scenario:
    """A directory set up before the run, the keys, the files the run saves;
    for a save in place, the file written in place and its second name."""

    def __init__(self, name, keys, saved, setup, in_place=None, second=None):
        self.name, self.keys, self.saved, self.setup = name, keys, saved, setup
        self.in_place, self.second = in_place, second


def scenarios(old):
    def plain(d):
        write(os.path.join(d, "LASTR123.SCR"), old)

    def linked(d):
        os.mkdir(os.path.join(d, "sets"))
        write(os.path.join(d, "sets", "real.scr"), old)
        os.symlink("sets/real.scr", os.path.join(d, "LASTR123.SCR"))

    def with_other(d):
        plain(d)
        write(os.path.join(d, "OTHER.SCR"), old)

    def other_linked(d):
        with_other(d)
        os.link(os.path.join(d, "OTHER.SCR"), os.path.join(d, "BACKUP.SCR"))

    def set_linked(d):
        plain(d)
        os.link(os.path.join(d, "LASTR123.SCR"), os.path.join(d, "KEEP.SCR"))

    return [
        Scenario("exit save", "x<F2><Right>q<Enter>x", ["LASTR123.SCR"], plain),
        Scenario("exit save through a link", "x<F3><Left>q<Enter>x", ["sets/real.scr"], linked),
        Scenario("L over an existing file", "x<F4>L<Enter>Snother.scr<Enter>", ["OTHER.SCR", "LASTR123.SCR"], with_other),
        Scenario("L to a new name", "x<F5>L<Enter>Snnew.scr<Enter>", ["NEW.SCR", "LASTR123.SCR"], plain),
        Scenario("L then exit", "x<F6>L<Enter>Snother.scr<Enter>q<Enter>x", ["OTHER.SCR", "LASTR123.SCR"], with_other),
        Scenario("L over a hard-linked file", "x<F7>L<Enter>Snother.scr<Enter>",
                 ["OTHER.SCR", "BACKUP.SCR", "LASTR123.SCR"], other_linked, "OTHER.SCR", "BACKUP.SCR"),
        Scenario("exit save in place", "x<F8><Right>q<Enter>x", ["LASTR123.SCR", "KEEP.SCR"], set_linked,
                 "LASTR123.SCR", "KEEP.SCR"),
    ]


# Runs the program as process 1 of a new process namespace.
AS_FIRST_PROCESS = ["unshare", "--user", "--map-root-user", "--pid", "--fork"]

# What comes between a killed save in place and the next start.
INTERLUDES = ["nothing", "live journal", "--no-save", "--set", "--fresh"]
# The L copy an interlude start makes of the set it read.
COPY_KEYS = b"xL<Enter>Sncopy.scr<Enter>"
# The --fresh start's change before its exit save: a set neither old nor new.
FRESH_KEYS = b"x<F9><Right><Right>q<Enter>x"


def command(binary, slowed, first=False, options=(), keys="keys"):
    run = [binary, "--clock", CLOCK, "--keys", keys, "--out", "out"] + list(options)
    if first:
        run = AS_FIRST_PROCESS + run
    if slowed:
        run = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + SLOWED_CALLS,
               "-e", "inject=" + SLOWED_CALLS + ":delay_enter=%d" % DELAY_MICROSECONDS] + run
    return run


def first_process_available():
    try:
        done = subprocess.run(AS_FIRST_PROCESS + ["sh", "-c", "echo $$"], capture_output=True, timeout=10)
    except (OSError, subprocess.TimeoutExpired):
        return False
    return done.returncode == 0 and done.stdout.strip() == b"1"


def interlude_options(scenario, interlude):
    """The options of an interlude's start: --set names the file saved in
    place by its second name, and saves nothing where it would write some
    other file the scenario judges."""
    if interlude == "--no-save":
        return ["--no-save"]
    if interlude == "--set":
        return ["--set", scenario.second] + (["--no-save"] if scenario.in_place != "LASTR123.SCR" else [])
    return ["--fresh"]


def run_interlude(binary, directory, scenario, interlude, first):
    write(os.path.join(directory, "interlude-keys"), COPY_KEYS if interlude != "--fresh" else FRESH_KEYS)
    if interlude == "--fresh":
        os.remove(os.path.join(directory, scenario.second))
    subprocess.run(command(binary, False, first, interlude_options(scenario, interlude), "interlude-keys"),
                   cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def files_here(directory):
    """Every file of the directory but the program's pictures, by content."""
    found = {}
    for folder, dirs, files in os.walk(directory):
        dirs[:] = [d for d in dirs if d != "out"]
        for n in files:
            path = os.path.join(folder, n)
            found[os.path.relpath(path, directory)] = read(path)
    return found


def rename_journals_to_running(directory, pid):
    """Names each journal as an earlier version did, with the number of a
    process that is running: a number proves nothing about a save."""
    for folder, _, files in os.walk(directory):
        for n in files:
            if n.startswith(".vantoril-journal-"):
                os.rename(os.path.join(folder, n),
                          os.path.join(folder, ".vantoril-%d-journal-%s" % (pid, n[len(".vantoril-journal-"):])))


def prepare(directory, scenario, content=None):
    """The scenario's directory; with content, the file it saves in place
    holds that (under both names) instead of the old set."""
    shutil.rmtree(directory, ignore_errors=True)
    os.mkdir(directory)
    scenario.setup(directory)
    write(os.path.join(directory, "keys"), scenario.keys.encode())
    if content is not None:
        with open(os.path.join(directory, scenario.in_place), "r+b") as f:
            f.write(content)


def start(directory, argv):
    # A session of its own: the kill reaches strace and the program it runs.
    return subprocess.Popen(argv, cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)


def become_subreaper():
    """Makes this script the parent of the programs strace leaves behind when
    both are killed, so that it can reap them."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def gone(group):
    """Waits until every process of the group has ended and been reaped: a
    killed program that is not reaped still counts as running, and the next
    start would rightly leave its temporary alone."""
    for _ in range(5000):
        try:
            while os.waitpid(-1, os.WNOHANG)[0] != 0:
                pass
        except ChildProcessError:
            pass
        try:
            os.killpg(group, 0)
        except ProcessLookupError:
            return
        time.sleep(0.001)
    raise RuntimeError("the killed run does not end")


def temporaries(directory):
    found = []
    for folder, dirs, files in os.walk(directory):
        found += [os.path.join(folder, n) for n in dirs + files if n.startswith(".vantoril-")]
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("count", nargs="?", type=int, default=200)
    parser.add_argument("--seconds", type=float, default=0)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    binary = os.path.join(os.path.abspath(args.build), "vantoril-headless")
    if shutil.which("strace") is None:
        sys.exit("kill_saves: strace is needed (scripts/setup.sh installs it)")
    become_subreaper()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="vantoril-kill-")
    directory = os.path.join(work, "run")
    began = time.monotonic()
    try:
        # The old set: the demonstration screens as the exit saves them.
        os.mkdir(directory)
        write(os.path.join(directory, "keys"), b"xq<Enter>x")
        subprocess.run(command(binary, False), cwd=directory, check=True, stderr=subprocess.DEVNULL)
        old = read(os.path.join(directory, "LASTR123.SCR"))
        assert old is not None and len(old) == 22257

        # What each scenario saves when it is not killed, and how long it
        # takes, plain and slowed: the kills fall within that time.
        plans = []
        for scenario in scenarios(old):
            before = {}
            prepare(directory, scenario)
            for name in scenario.saved:
                before[name] = read(os.path.join(directory, name))
            subprocess.run(command(binary, False), cwd=directory, stderr=subprocess.DEVNULL)
            after = {name: read(os.path.join(directory, name)) for name in scenario.saved}
            durations = []
            for slowed in (False, True):
                prepare(directory, scenario)
                t = time.monotonic()
                subprocess.run(command(binary, slowed), cwd=directory, stderr=subprocess.DEVNULL)
                durations.append(time.monotonic() - t)
            for name in scenario.saved:
                assert after[name] is not None and len(after[name]) == 22257, (scenario.name, name)
            plans.append((scenario, before, after, durations))

        # What the starts between a killed save in place and the next start
        # make: the copy an L save makes of the set read, from the old file
        # and from the new one; the set a --fresh start saves.
        copies = {}
        fresh_saved = None
        for scenario, before, after, _ in plans:
            if not scenario.in_place:
                continue
            for interlude in ("--no-save", "--set"):
                made = []
                for content in (before[scenario.in_place], after[scenario.in_place]):
                    prepare(directory, scenario, content)
                    run_interlude(binary, directory, scenario, interlude, False)
                    made.append(read(os.path.join(directory, "COPY.SCR")))
                # Where the old and the new set differ only in the current
                # screen (which a start does not keep), so do their copies.
                assert made[0] is not None and made[1] is not None, (scenario.name, interlude)
                assert made[0] != made[1] or scenario.in_place != "LASTR123.SCR", (scenario.name, interlude)
                copies[(scenario.name, interlude)] = made
            prepare(directory, scenario)
            run_interlude(binary, directory, scenario, "--fresh", False)
            fresh_saved = read(os.path.join(directory, "LASTR123.SCR"))
            assert fresh_saved is not None and fresh_saved not in (old, after["LASTR123.SCR"])

        first_ok = first_process_available()
        # A process that runs for the whole campaign, whose number the
        # journals' earlier names carry.
        running = subprocess.Popen(["sleep", "100000"])
        outcomes = {}
        killed_running = 0
        kills = 0
        for k in range(args.count):
            if args.seconds and time.monotonic() - began > args.seconds:
                break
            scenario, before, after, durations = plans[k % len(plans)]
            rounds = k // len(plans)
            slowed = rounds % 2 == 1
            first = first_ok and (rounds // 2) % 2 == 1
            interlude = INTERLUDES[rounds % len(INTERLUDES)] if scenario.in_place else "nothing"
            prepare(directory, scenario)
            process = start(directory, command(binary, slowed, first))
            time.sleep(rng.uniform(0, durations[slowed] * 1.1))
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            status = process.wait()
            gone(process.pid)
            kills += 1
            if status == -signal.SIGKILL:
                killed_running += 1
            what = "%s, %s%s, then %s, kill %d (seed %d)" % (
                scenario.name, "slowed" if slowed else "plain", ", as process 1" if first else "", interlude, k, seed)
            # Each file's contents allowed, by kind.
            allowed = {}
            for name in scenario.saved:
                allowed[name] = [("old" if before[name] is not None else "none", before[name]), ("new", after[name])]

            def check(moment):
                for name, kinds in allowed.items():
                    now = read(os.path.join(directory, name))
                    kind = next((kind for kind, content in kinds if now == content), None)
                    if kind is None:
                        size = "missing" if now is None else "%d bytes" % len(now)
                        print("kill_saves: %s: %s %s is none of %s (%s)"
                              % (what, moment, name, "/".join(kind for kind, _ in kinds), size))
                        return False
                    if moment == "after the next start":
                        key = (scenario.name, name, kind)
                        outcomes[key] = outcomes.get(key, 0) + 1
                return True

            if not scenario.in_place and not check("before the next start"):
                return 1
            if interlude == "live journal":
                rename_journals_to_running(directory, running.pid)
            elif interlude in ("--no-save", "--set"):
                write(os.path.join(directory, "interlude-keys"), COPY_KEYS)
                state = files_here(directory)
                run_interlude(binary, directory, scenario, interlude, first)
                copy = read(os.path.join(directory, "COPY.SCR"))
                os.remove(os.path.join(directory, "COPY.SCR"))
                if copy not in copies[(scenario.name, interlude)]:
                    print("kill_saves: %s: the %s start's copy is a mix of the old and the new set" % (what, interlude))
                    return 1
                if files_here(directory) != state:
                    print("kill_saves: %s: the %s start changed the folder" % (what, interlude))
                    return 1
            elif interlude == "--fresh":
                run_interlude(binary, directory, scenario, interlude, first)
                del allowed[scenario.second]
                allowed["LASTR123.SCR"] = [("fresh", fresh_saved)]
                # Its save is by rename and whole at once; a file saved in
                # place is judged after the next start, which settles it.
                fresh = read(os.path.join(directory, "LASTR123.SCR"))
                if fresh != fresh_saved:
                    print("kill_saves: %s: the --fresh start's LASTR123.SCR is not its save" % what)
                    return 1
            # The next start clears what the killed save left and finishes or
            # undoes a save written in place.
            write(os.path.join(directory, "keys"), b"x")
            subprocess.run(command(binary, False, first), cwd=directory, stderr=subprocess.DEVNULL)
            if not check("after the next start"):
                return 1
            left = temporaries(directory)
            if left:
                print("kill_saves: %s: temporaries survive the next start: %s" % (what, ", ".join(left)))
                return 1

        elapsed = time.monotonic() - began
        print("kill_saves: %d kills in %.0f s (seed %d), %d while the program ran%s; no mixed file, no temporary left"
              % (kills, elapsed, seed, killed_running,
                 "" if first_ok else "; not as process 1: the system makes no process namespace here"))
        for (name, path, kind), n in sorted(outcomes.items()):
            print("  %-26s %-13s %-4s %d" % (name, path, kind, n))
        return 0
    finally:
        if "running" in locals():
            running.kill()
            running.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
