#!/usr/bin/env python3
"""Checks that each program's --help and its manual page name the same
options and environment variables.

    tests/install/help_matches_manual.py PROGRAM MANUAL_PAGE [PROGRAM MANUAL_PAGE]...

An option is any --word in the text. An environment variable is a capital
name with an underscore (VANTORIL_RENDERER), or a name the page's
ENVIRONMENT section lists (DISPLAY). Prints what one side names and the
other lacks; exits non-zero when anything differs.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")
VARIABLE = re.compile(r"\b[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+\b")


def page_text(path):
    """The page's roff source with escapes that matter here undone and the
    build's @PLACEHOLDERS@ taken out."""
    with open(path, encoding="utf-8") as page:
        text = page.read().replace("\\-", "-").replace("\\(aq", "'")
    return re.sub(r"@\w+@", "", text)


def environment_section(text):
    """The names each .TP entry of the ENVIRONMENT section starts with."""
    names = set()
    section = None
    lines = text.splitlines()
    for index, line in enumerate(lines):
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        elif section == "ENVIRONMENT" and line == ".TP" and index + 1 < len(lines):
            tag = re.sub(r"^\.\w+\s*", "", lines[index + 1])
            names.update(re.findall(r"[A-Z][A-Z0-9_]+", tag))
    return names


def compare(program, page):
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    manual = page_text(page)
    listed = environment_section(manual)
    sides = {
        "--help": (set(OPTION.findall(help_text)),
                   set(VARIABLE.findall(help_text)) | {n for n in listed if re.search(rf"\b{n}\b", help_text)}),
        page: (set(OPTION.findall(manual)), set(VARIABLE.findall(manual)) | listed),
    }
    problems = []
    (help_options, help_variables), (page_options, page_variables) = sides.values()
    for what, here, there, lacking in (
        ("option", help_options, page_options, page),
        ("environment variable", help_variables, page_variables, page),
        ("option", page_options, help_options, "--help"),
        ("environment variable", page_variables, help_variables, "--help"),
    ):
        for name in sorted(here - there):
            problems.append(f"{program}: {lacking} lacks the {what} {name}")
    return problems


def main(arguments):
    if len(arguments) < 2 or len(arguments) % 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = []
    for program, page in zip(arguments[::2], arguments[1::2]):
        problems += compare(program, page)
    for problem in problems:
        print(problem, file=sys.stderr)
    if not problems:
        print("--help and the manual pages name the same options and environment variables")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
