#!/usr/bin/env python3
"""Saves killed at random moments leave either the old file or the new one.

Runs the headless program through saves of the screen set and kills it with
SIGKILL at a random moment: the save at exit, the save at exit through a
symbolic link, a save with L over an existing file, a save with L to a new
name, a save with L followed by the exit save, and the two saves written in
place over a file with a second hard link (L over such a file, and the exit
save over such a LASTR123.SCR). Every other run has its file calls slowed
down by strace's delay injection, so that kills land inside the saves too.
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
    """A directory set up before the run, the keys, the files the run saves."""

    def __init__(self, name, keys, saved, setup, in_place=False):
        self.name, self.keys, self.saved, self.setup = name, keys, saved, setup
        self.in_place = in_place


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
                 ["OTHER.SCR", "BACKUP.SCR", "LASTR123.SCR"], other_linked, in_place=True),
        Scenario("exit save in place", "x<F8><Right>q<Enter>x", ["LASTR123.SCR", "KEEP.SCR"], set_linked,
                 in_place=True),
    ]


def command(binary, slowed):
    run = [binary, "--clock", CLOCK, "--keys", "keys", "--out", "out"]
    if not slowed:
        return run
    return ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + SLOWED_CALLS,
            "-e", "inject=" + SLOWED_CALLS + ":delay_enter=%d" % DELAY_MICROSECONDS] + run


def prepare(directory, scenario):
    shutil.rmtree(directory, ignore_errors=True)
    os.mkdir(directory)
    scenario.setup(directory)
    write(os.path.join(directory, "keys"), scenario.keys.encode())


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

        outcomes = {}
        killed_running = 0
        kills = 0
        for k in range(args.count):
            if args.seconds and time.monotonic() - began > args.seconds:
                break
            scenario, before, after, durations = plans[k % len(plans)]
            slowed = (k // len(plans)) % 2 == 1
            prepare(directory, scenario)
            process = start(directory, command(binary, slowed))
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
            what = "%s, %s, kill %d (seed %d)" % (scenario.name, "slowed" if slowed else "plain", k, seed)

            def check(moment):
                for name in scenario.saved:
                    now = read(os.path.join(directory, name))
                    if now == before[name]:
                        kind = "old" if now is not None else "none"
                    elif now == after[name]:
                        kind = "new"
                    else:
                        size = "missing" if now is None else "%d bytes" % len(now)
                        print("kill_saves: %s: %s %s is neither the old nor the new file (%s)"
                              % (what, moment, name, size))
                        return False
                    if moment == "after the next start":
                        key = (scenario.name, name, kind)
                        outcomes[key] = outcomes.get(key, 0) + 1
                return True

            if not scenario.in_place and not check("before the next start"):
                return 1
            # The next start clears what the killed save left and finishes or
            # undoes a save written in place.
            write(os.path.join(directory, "keys"), b"x")
            subprocess.run(command(binary, False), cwd=directory, stderr=subprocess.DEVNULL)
            if not check("after the next start"):
                return 1
            left = temporaries(directory)
            if left:
                print("kill_saves: %s: temporaries survive the next start: %s" % (what, ", ".join(left)))
                return 1

        elapsed = time.monotonic() - began
        print("kill_saves: %d kills in %.0f s (seed %d), %d while the program ran; no mixed file, no temporary left"
              % (kills, elapsed, seed, killed_running))
        for (name, path, kind), n in sorted(outcomes.items()):
            print("  %-26s %-13s %-4s %d" % (name, path, kind, n))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
