#!/usr/bin/env python3
"""Which functions of the web page's program can be on the stack while it waits.

    wait_paths.py WASM --check          exit 1 when one of them cannot be resumed
    wait_paths.py WASM --why FUNCTION   a way from the function to a wait
    wait_paths.py --left-alone          the C library's functions the link leaves
                                        unresumable (ASYNCIFY_REMOVE), as a list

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
table with the same type. That is more than the program ever does, never less,
with one exception that is checked: the C library's formatted output (the
snprintf behind every number the program writes on the display) calls
through a pointer only the stream it writes to and its own reader of a long
double argument. Its streams are the library's own (a string, a file), as
long as the program makes none of its own (fopencookie, funopen), and none of
them waits: so those functions are left as they are (LEFT_ALONE, which the
link passes to ASYNCIFY_REMOVE), and the check fails if that no longer holds.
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

# The C library's formatted output, which the search writes its counter with
# (and each graph its labels): resumable, each of these costs the search at
# every call, though none can ever meet a wait.
LEFT_ALONE = ['snprintf', 'vsnprintf', 'printf_core', 'out', 'pad', 'pop_arg', 'fmt_fp', '__fwritex']
# What those call through a pointer: the stream functions of the C library
# (a string's, a file's, a memory stream's) and printf's long double reader.
STREAM_FUNCTIONS = ['sn_write', '__stdio_write', '__stdout_write', '__stdio_read', '__stdio_seek', '__stdio_close',
                    '__stdio_exit', 'ms_write', 'ms_seek', 'ms_close', 'wms_write', 'wms_seek', 'wms_close',
                    'mread', 'mwrite', 'mseek', 'mclose', 'sw_write', 'string_read', 'wstring_read', 'do_read',
                    'pop_arg_long_double']
# A stream the program made itself would call the program's own functions.
OWN_STREAM_MAKERS = ['fopencookie', 'funopen']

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
    # The formatted output's calls through a pointer reach its streams only.
    streams = {name for name in table if bare(name) in STREAM_FUNCTIONS}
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
            if through is None and bare(name) in LEFT_ALONE:
                through = next(iter(streams & waits), None)
            elif through is None:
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
    parser.add_argument('wasm', nargs='?')
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument('--check', action='store_true',
                       help='exit 1 when a function that can reach a wait was not made resumable')
    group.add_argument('--why', metavar='FUNCTION', help='a way from the function to a wait')
    group.add_argument('--left-alone', action='store_true',
                       help='the functions the link is to leave unresumable, for ASYNCIFY_REMOVE')
    args = parser.parse_args()
    if args.left_alone:
        print(','.join(f"'{name}'" for name in LEFT_ALONE))
        return
    if args.wasm is None:
        parser.error('the program to look at is missing')
    functions, table = read_program(args.wasm)
    makers = [name for name in functions if name.split('(')[0] in OWN_STREAM_MAKERS]
    if makers:
        sys.exit(f'{args.wasm}: the program makes streams of its own ({", ".join(makers)}): the formatted output '
                 'may call its functions, and LEFT_ALONE of wait_paths.py must not be left unresumable')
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
