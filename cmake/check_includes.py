#!/usr/bin/env python3
"""Checks the includes of every module against the modules it links.

Usage: check_includes.py SOURCE_ROOT MODULE_LINKS
MODULE_LINKS has a line "module: linked modules..." per module, written by CMake at configure time. A
module may include its own headers and those of the modules it links; no module includes another module's
tests/ or bench/ folder. Every violation is printed; the exit status is 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.c')


def main(root, links_file):
    uses = {}
    for line in open(links_file, encoding='utf-8'):
        if ':' in line:
            module, rest = line.split(':', 1)
            uses[module.strip()] = set(rest.split())
    modules = sorted(uses, key=len, reverse=True)

    def owner(path):
        for module in modules:
            if path == module or path.startswith(module + '/'):
                return module
        return None

    failures = []
    for module in sorted(uses):
        top = os.path.join(root, module)
        for folder, subfolders, files in os.walk(top):
            relative = os.path.relpath(folder, root).replace(os.sep, '/')
            # A folder inside the module that is a module of its own is checked as that module.
            subfolders[:] = [d for d in subfolders
                             if owner(relative + '/' + d) == module and not d.startswith('build')]
            for name in files:
                if not name.endswith(SOURCES):
                    continue
                source = relative + '/' + name
                text = open(os.path.join(folder, name), encoding='utf-8', errors='replace').read()
                for included in INCLUDE.findall(text):
                    other = owner(included)
                    if other is None:
                        continue
                    inside = included[len(other) + 1:]
                    if other != module and (inside.startswith('tests/') or inside.startswith('bench/')):
                        failures.append('%s: includes the test support of %s: "%s"' % (source, other, included))
                    elif other != module and other not in uses[module]:
                        failures.append('%s: includes "%s" of %s, which %s does not link'
                                        % (source, included, other, module))
    for failure in failures:
        print(failure)
    print('%d modules checked, %d undeclared includes' % (len(uses), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
