#!/usr/bin/env python3
"""Picks a small corpus that covers every edge a libFuzzer merge saw.

libFuzzer's -merge=1 keeps every input that brings a new feature (an edge
hit a new number of times, too), which for the monkey target means
thousands of long key scripts and minutes to load them. This reads the
merge's control file (-merge_control_file) and copies to OUT_DIR a greedy
cover of the edges alone, preferring inputs that bring many new edges for
their length, so that the kept corpus loads in seconds and still reaches
all the program the campaign reached.

    tests/fuzz/edge_cover.py CONTROL_FILE OUT_DIR
"""
import os
import shutil
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    control, out = sys.argv[1], sys.argv[2]
    with open(control) as f:
        lines = f.read().split("\n")
    count = int(lines[0])
    files = lines[2:2 + count]
    edges, size = {}, {}
    for line in lines[2 + count:]:
        fields = line.split()
        if fields and fields[0] == "STARTED":
            size[int(fields[1])] = int(fields[2])
        elif fields and fields[0] == "COV":
            edges[int(fields[1])] = set(fields[2:])
    covered, chosen = set(), []
    while True:
        best, best_score = None, 0.0
        for index, reached in edges.items():
            new = len(reached - covered)
            # Each input also costs a fixed start of the program.
            score = new / (size.get(index, 0) + 64)
            if new and score > best_score:
                best, best_score = index, score
        if best is None:
            break
        covered |= edges.pop(best)
        chosen.append(best)
    os.makedirs(out, exist_ok=True)
    for index in chosen:
        shutil.copy(files[index], out)
    print("edge_cover: %d of %d inputs cover all %d edges" % (len(chosen), count, len(covered)))


if __name__ == "__main__":
    main()
