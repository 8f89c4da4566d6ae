#!/usr/bin/env python3
"""Writes the monkey target's dictionary, tests/fuzz/monkey.dict.

Each entry is a sequence of input bytes that the monkey target turns into a
run of keys: a byte below the first name byte types monkeyKeys[byte % count], a
byte from there on types one of monkeyKeyNames and Enter. The entries are the
program's own key sequences (a screen given its dates and graphed, the print
and set dialogs, typed numbers), so that the fuzzer reaches the dialogs'
deeper branches. Run it again whenever the key table or the names change:

    tests/fuzz/make_monkey_dict.py > tests/fuzz/monkey.dict
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
E = "<Enter>"


def table(source, name):
    block = source.split(name + "[] = {")[1].split("};")[0]
    code = "\n".join(line.split("//")[0] for line in block.splitlines())
    return re.findall(r'"((?:[^"\\]|\\.)*)"', code)


def typed(text):
    return list(text)


def date(day, month, year):
    return typed(day) + [E] + typed(month) + [E] + typed(year) + [E]


ENTRIES = [
    ("calendar", ["A"]),
    ("zero date 25 12 2026", ["B"] + date("25", "12", "2026")),
    ("zero date with +days", ["B"] + date("1", "1", "2000+30")),
    ("target date 1 6 2026", ["C"] + date("1", "6", "2026")),
    ("target date 1 1 1990", ["C"] + date("1", "1", "1990")),
    ("number set 2", ["D", "2"]),
    ("number set display", ["D", "D"]),
    ("timespan", ["E"] + typed("1") + [E]),
    ("timespan years", ["E"] + typed("10") + [E, E, E, E]),
    ("graph", ["F"]),
    ("graph type", ["H"]),
    ("resonances", ["I", E]),
    ("resonances yes", ["I", "Y"]),
    ("print values", ["J", E, "V"]),
    ("print resonance points", ["J", E, "R"]),
    ("print screens", ["J", E, "S"]),
    ("listing to printer", ["J", E, "V", "N", "N"]),
    ("listing to file", ["J", E, "V", "Y"]),
    ("load", ["L", E]),
    ("save", ["L", E, "S"]),
    ("title", ["M"] + typed("x1") + [E]),
    ("remove screen", ["N", E, "Y"]),
    ("wave factor", ["O"] + typed("1.5") + [E]),
    ("date format", ["P"]),
    ("quit", ["Q", E]),
    ("help", ["R"]),
    ("full setup and graph", ["A", "B"] + date("25", "12", "2026") + ["C"] + date("1", "6", "2026") +
     ["E"] + typed("1") + [E, "F"]),
] + [("load " + name, ["L", E, "L", "@" + name]) for name in ["GOOD.SCR", "BAD.SCR", "NONE.SCR", "PIPE.SCR"]] + [
    ("save to " + name, ["L", E, "S", "N", "@" + name]) for name in ["GOOD.SCR", "BAD.SCR", "LINK.SCR", "SETS/IN.SCR"]
] + [
    ("typed " + n, typed(n) + [E]) for n in ["0", "1", "12", "2026", "1.5", "-1", "99999"]
]


def main():
    with open(os.path.join(HERE, "monkey_fuzz.cpp"), encoding="utf-8") as f:
        source = f.read()
    keys, names = table(source, "monkeyKeys"), table(source, "monkeyKeyNames")
    first_name = 256 - len(names) * 2
    index = {}
    for k, key in enumerate(keys):
        index.setdefault(key, k)

    def byte(key):
        return first_name + 2 * names.index(key[1:]) if key.startswith("@") else index[key]

    print("# Key sequences for the monkey target: each byte is an index into its key")
    print("# table (a menu letter, typed digits, Enter, a name). Made by")
    print("# make_monkey_dict.py from the table; remake it when the table changes.")
    for comment, sequence in ENTRIES:
        print("# " + comment)
        print('"%s"' % "".join("\\x%02X" % byte(key) for key in sequence))


if __name__ == "__main__":
    main()
