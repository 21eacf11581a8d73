#!/usr/bin/env python3
"""Checks that every plug-in module exports exactly the symbols its CMake file names.

Usage: check_plugin_exports.py PLUGIN_LIST
PLUGIN_LIST has a line "module-file export..." per module, written by kestron_check_plugins. The defined
global symbols of each module's dynamic symbol table (nm -D) must be those exports: a missing one is a
factory the host cannot find, an extra one a symbol that a host or another module could bind to. Every
difference is printed; the exit status is 1 when there is one.
"""
import subprocess
import sys


def exported(path):
    output = subprocess.run(['nm', '-D', '--defined-only', path], check=True, capture_output=True,
                            text=True).stdout
    symbols = set()
    for line in output.splitlines():
        fields = line.split()
        # "address type name"; lower-case types are local symbols.
        if len(fields) == 3 and fields[1].isupper():
            symbols.add(fields[2].split('@')[0])
    return symbols


def main(list_file):
    failures = []
    modules = 0
    for line in open(list_file, encoding='utf-8'):
        fields = line.split()
        if not fields:
            continue
        modules += 1
        path, wanted = fields[0], set(fields[1:])
        found = exported(path)
        for symbol in sorted(wanted - found):
            failures.append('%s: does not export %s' % (path, symbol))
        for symbol in sorted(found - wanted):
            failures.append('%s: exports %s, which its CMake file does not name' % (path, symbol))
    for failure in failures:
        print(failure)
    print('%d modules checked, %d differences' % (modules, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
