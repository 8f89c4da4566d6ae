#!/usr/bin/env python3
"""Which functions of the web page's program can be on the stack while it waits.

    wait_paths.py WASM --check          exit 1 when one of them cannot be resumed
    wait_paths.py WASM --why FUNCTION   a way from the function to a wait

The page's program waits by leaving its functions for the browser and coming
back into them (Asyncify), and only the functions made for that can be left
and come back to: every function on a path to a wait must be one of them, and
each one costs time where it runs. This finds the functions that can reach a
wait in the linked program (which needs its function names: the test page
keeps them), checks that each was made resumable and says how many were
made so without a need.

A function can reach a wait when it calls one of the imports that wait (the
page's sleeps, the file system's sync) or a function that can; an indirect
call (a virtual call, a std::function, a function pointer, or the call of
the exception handling's invoke_ imports) can reach every function of the
table with the same type. That is more than the program ever does, never less.
"""
import argparse
import fnmatch
import re
import subprocess
import sys

# The imports that wait: the page's own (ASYNCIFY_IMPORTS in web.cmake) and
# those the toolchain's library makes wait under Asyncify.
WAITING_IMPORTS = [
    'vt_sleep', 'vt_tone', 'vt_mount_folder', 'vt_keep_folder',
    'emscripten_sleep', 'emscripten_wget*', 'emscripten_idb_*', 'SDL_Delay', 'emscripten_scan_registers',
    'emscripten_lazy_load_code', 'emscripten_fiber_swap', 'fd_sync', '__wasi_fd_sync', '_emval_await',
    '_dlopen_js', '__asyncjs__*',
]

NAME = r'\$([^\s()]+)'
VALUE_TYPES = ('i32', 'i64', 'f32', 'f64', 'v128', 'funcref', 'externref')


def unescape(name):
    return re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)


def signature(text):
    """(params, results) of a func or type header."""
    params, results = [], []
    for kind, body in re.findall(r'\((param|result)((?:\s+(?:\$\S+\s+)?\w+)+)\)', text):
        types = [t for t in body.split() if t in VALUE_TYPES]
        (params if kind == 'param' else results).extend(types)
    return tuple(params), tuple(results)


def invoke_target(import_name):
    """The type an invoke_ import calls through the table: invoke_vii calls
    a function of two i32 parameters and no result (its own first parameter
    is the table index)."""
    letters = import_name[len('invoke_'):]
    kinds = {'i': 'i32', 'j': 'i64', 'f': 'f32', 'd': 'f64'}
    if not letters or any(c not in 'vijfd' for c in letters):
        return None
    result = () if letters[0] == 'v' else (kinds[letters[0]],)
    return tuple(kinds[c] for c in letters[1:] if c != 'v'), result


def read_program(wasm):
    text = subprocess.run(['wasm-dis', wasm], check=True, capture_output=True, text=True).stdout
    types = {}        # type name -> signature
    functions = {}    # name -> {'sig', 'calls', 'indirect', 'imported'}
    table = set()
    current = None
    for line in text.splitlines():
        if line.startswith(' (type '):
            m = re.match(r' \(type \$(\S+) (.*)', line)
            types[m.group(1)] = signature(m.group(2))
        elif line.startswith(' (import '):
            m = re.match(r' \(import "[^"]*" "([^"]*)" \(func ' + NAME + r'(.*)', line)
            if m:
                name = unescape(m.group(2))
                functions[name] = {'sig': signature(m.group(3)), 'calls': set(), 'indirect': set(),
                                   'imported': True, 'field': m.group(1)}
        elif line.startswith(' (func '):
            m = re.match(r' \(func ' + NAME + r'(.*)', line)
            current = unescape(m.group(1))
            header = m.group(2)
            tm = re.search(r'\(type \$(\S+?)\)', header)
            sig = types[tm.group(1)] if tm and tm.group(1) in types else signature(header)
            functions[current] = {'sig': sig, 'calls': set(), 'indirect': set(), 'imported': False, 'globals': set(), 'sets': []}
        elif line.startswith(' (elem '):
            for name in re.findall(NAME, line):
                table.add(unescape(name))
        elif current is not None:
            for name in re.findall(r'\((?:return_)?call ' + NAME, line):
                functions[current]['calls'].add(unescape(name))
            for type_name in re.findall(r'\((?:return_)?call_indirect(?: \$\S+)? \(type \$(\S+?)\)', line):
                functions[current]['indirect'].add(types[type_name])
            for global_name in re.findall(r'\(global\.[gs]et ' + NAME, line):
                functions[current]['globals'].add(global_name)
            functions[current]['sets'] += re.findall(r'\(global\.set ' + NAME, line)
    return functions, table


def can_wait(functions, table):
    def bare(name):
        return name.split('(')[0]

    waits = {name for name, f in functions.items()
             if f['imported'] and any(fnmatch.fnmatchcase(bare(name), p) for p in WAITING_IMPORTS)}
    # Calls through an invoke_ import are indirect calls of its target type.
    for f in functions.values():
        for callee in list(f['calls']):
            if callee.startswith('invoke_') and functions.get(callee, {}).get('imported'):
                target = invoke_target(bare(callee))
                if target is not None:
                    f['indirect'].add(target)
    because = {name: None for name in waits}  # what each reaches the wait through
    changed = True
    while changed:
        changed = False
        waiting_types = {}
        for name in waits:
            if name in table:
                waiting_types.setdefault(functions[name]['sig'], name)
        for name, f in functions.items():
            if name in waits or f['imported']:
                continue
            through = next(iter(f['calls'] & waits), None)
            if through is None:
                through = next((waiting_types[t] for t in f['indirect'] if t in waiting_types), None)
            if through is not None:
                waits.add(name)
                because[name] = through
                changed = True
    return sorted(name for name in waits if not functions[name]['imported']), because


def path_to_wait(name, because):
    path = [name]
    while because.get(path[-1]) is not None and len(path) < 50:
        path.append(because[path[-1]])
    return path


def not_resumable(functions, waiting):
    """The functions that can reach a wait but were not made resumable: those
    that never look at Asyncify's state, the global asyncify_stop_unwind sets."""
    stop = functions.get('asyncify_stop_unwind')
    if stop is None or not stop['sets']:
        sys.exit('the program has no asyncify_stop_unwind: is it built with Asyncify, with its names?')
    state = stop['sets'][0]
    resumable = {name for name, f in functions.items() if not f['imported'] and state in f['globals']}
    return [name for name in waiting if name not in resumable], len(resumable)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('wasm')
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument('--check', action='store_true',
                       help='exit 1 when a function that can reach a wait was not made resumable')
    group.add_argument('--why', metavar='FUNCTION', help='a way from the function to a wait')
    args = parser.parse_args()
    functions, table = read_program(args.wasm)
    waiting, because = can_wait(functions, table)
    if args.why:
        for name in waiting:
            if name == args.why or name.startswith(args.why + '('):
                print('\n  -> '.join(path_to_wait(name, because)))
        return
    if not any(name == 'main' or name.startswith('main(') or name == '__main_argc_argv' for name in waiting):
        sys.exit(f'{args.wasm}: main cannot reach a wait: are the function names kept?')
    missing, resumable = not_resumable(functions, waiting)
    if missing:
        print(f'{args.wasm}: {len(missing)} function(s) can reach a wait but cannot be resumed:', file=sys.stderr)
        for name in missing:
            print('  ' + ' -> '.join(path_to_wait(name, because)), file=sys.stderr)
        sys.exit(1)
    print(f'{args.wasm}: the {len(waiting)} functions that can reach a wait can all be resumed '
          f'({resumable} are, of {sum(not f["imported"] for f in functions.values())})')

if __name__ == '__main__':
    main()
