#!/usr/bin/env python3
"""Checks the includes of every unit against the targets that compile it and what they link.

Usage: check_includes.py SOURCE_ROOT TARGETS [--readme README] [--table]

TARGETS has one line per target of the project, written by CMake at configure time (cmake/ModuleIncludes.cmake):
name, type, role, folder, sources, direct links, the links passed on and the added dependencies, separated by
tabs, lists by ";".

A unit belongs to the targets that compile it or list it; a header that no target lists belongs to the
targets that compile the unit of the same name beside it, and a header without such a unit to the targets
that compile units in its folder (or, when none does, to the targets of its module); but a header of the
test side's folders (testsupport/, tests/, bench/, fuzz/) without a unit of its own is part of each unit
that includes it, and what it includes is checked for that unit's targets. A unit may include the units of
its own targets and of the targets they link, directly or through what those pass on; a test-side target
also those of the fixture modules it loads (its added dependencies). Besides:
- only the test side (test, benchmark and fuzz targets, the stand-ins with the role support, the targets
  of testsupport/, the targets built only from tests/, bench/ or fuzz/ folders, and the targets without
  units that link only the test side) includes testsupport/;
- no unit of a plug-in (a module) or of what it links includes a unit of a program's folder (the folder of
  the main unit of a program that is not on the test side);
- no module (a folder whose CMake file makes targets) includes another module's tests/, bench/ or fuzz/.
With --readme, the layer table between the README's markers must be the one the targets give; --table
prints that table. Every violation is printed; the exit status is 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.c')
UNITS = ('.cpp', '.cc', '.c')
SUPPORT = 'testsupport'
TEST_FOLDERS = ('tests', 'bench', 'fuzz')
TABLE_BEGIN = '<!-- layer table: written from the targets, checked by module_includes -->'
TABLE_END = '<!-- end of the layer table -->'


class Target:
    def __init__(self, fields):
        self.name, self.type, role, self.folder = fields[0], fields[1], fields[2], fields[3]
        self.role = '' if role == '-' else role
        self.sources = [s for s in fields[4].split(';') if s]
        self.direct = [s for s in fields[5].split(';') if s]
        self.passed = [s for s in fields[6].split(';') if s]
        self.loads = [s for s in fields[7].split(';') if s]
        if self.folder == '.':
            self.folder = ''


def read_targets(path):
    targets = {}
    for line in open(path, encoding='utf-8'):
        fields = line.rstrip('\n').split('\t')
        if len(fields) == 8:
            target = Target(fields)
            targets[target.name] = target
    return targets


def under(path, folder):
    return folder == '' or path == folder or path.startswith(folder + '/')


def in_test_folder(path):
    return any(part in TEST_FOLDERS for part in path.split('/')[:-1])


class Layers:
    def __init__(self, root, targets):
        self.root = root
        self.targets = targets
        self.test_side = {name for name, t in targets.items() if self.is_test_side(t)}
        # A target without units of its own that links only the test side is the test side as well.
        grown = True
        while grown:
            grown = False
            for name, t in targets.items():
                links = [link for link in t.direct if link in targets]
                if name not in self.test_side and not self.units(t) and links and \
                        all(link in self.test_side for link in links):
                    self.test_side.add(name)
                    grown = True
        self.usable = {name: self.usable_from(name) for name in targets}
        for name in self.test_side:
            self.usable[name].update(self.targets[name].loads)
        self.modules = sorted({t.folder for t in targets.values()}, key=len, reverse=True)
        self.compiled = {}
        self.listed = {}
        for t in targets.values():
            for source in t.sources:
                kind = self.compiled if source.endswith(UNITS) else self.listed
                kind.setdefault(source, set()).add(t.name)
        self.folder_units = {}
        for source, names in self.compiled.items():
            self.folder_units.setdefault(os.path.dirname(source), set()).update(names)
        self.programs = sorted({self.main_folder(t) for t in targets.values()
                                if t.type == 'EXECUTABLE' and t.name not in self.test_side and self.units(t)})

    @staticmethod
    def units(t):
        return [s for s in t.sources if s.endswith(UNITS)]

    def is_test_side(self, t):
        if t.role or under(t.folder, SUPPORT):
            return True
        units = self.units(t)
        return bool(units) and all(in_test_folder(s) for s in units)

    def usable_from(self, name):
        """The target, what it links and what those pass on."""
        seen = {name}
        queue = list(self.targets[name].direct)
        while queue:
            link = queue.pop()
            if link in seen or link not in self.targets:
                continue
            seen.add(link)
            queue.extend(self.targets[link].passed)
        return seen

    def main_folder(self, t):
        units = self.units(t)
        return os.path.commonpath(units).replace(os.sep, '/') if len(units) > 1 else os.path.dirname(units[0])

    def module_of(self, path):
        for module in self.modules:
            if under(path, module):
                return module
        return None

    def owners(self, path):
        """The targets a unit belongs to; None for a header that is part of each unit including it."""
        if path in self.compiled or path in self.listed:
            return self.compiled.get(path, set()) | self.listed.get(path, set())
        stem, ext = os.path.splitext(path)
        if ext in UNITS:
            return set()
        for unit_ext in UNITS:
            if stem + unit_ext in self.compiled:
                return self.compiled[stem + unit_ext]
        if under(path, SUPPORT) or in_test_folder(path):
            return None
        folder = os.path.dirname(path)
        if folder in self.folder_units:
            return self.folder_units[folder]
        module = self.module_of(path)
        return {t.name for t in self.targets.values() if t.folder == module}

    def resolve(self, including, included):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), included)).replace(os.sep, '/')
        if os.path.isfile(os.path.join(self.root, beside)):
            return beside
        if os.path.isfile(os.path.join(self.root, included)):
            return os.path.normpath(included).replace(os.sep, '/')
        return None

    def plugin_closures(self):
        """Each plug-in with the targets whose units end up in it."""
        closures = {}
        for name, t in self.targets.items():
            if t.type != 'MODULE_LIBRARY' or name in self.test_side:
                continue
            seen = {name}
            queue = list(t.direct)
            while queue:
                link = queue.pop()
                if link in seen or link not in self.targets:
                    continue
                seen.add(link)
                queue.extend(self.targets[link].direct)
            closures[name] = seen
        return closures

    def source_files(self):
        for module in sorted(set(self.modules)):
            top = os.path.join(self.root, module)
            for folder, subfolders, files in os.walk(top):
                relative = os.path.relpath(folder, self.root).replace(os.sep, '/')
                relative = '' if relative == '.' else relative
                # A folder that is a module of its own is walked as that module; build folders are not sources.
                subfolders[:] = sorted(d for d in subfolders if not d.startswith(('build', '.')) and
                                       self.module_of((relative + '/' + d).lstrip('/')) == module)
                for name in sorted(files):
                    if name.endswith(SOURCES):
                        yield (relative + '/' + name).lstrip('/')

    def includes(self, source):
        text = open(os.path.join(self.root, source), encoding='utf-8', errors='replace').read()
        for included in INCLUDE.findall(text):
            path = self.resolve(source, included)
            if path is not None:
                yield path

    def check(self):
        failures = []
        unbuilt = 0
        plugins = self.plugin_closures()
        for source in self.source_files():
            owners = self.owners(source)
            if owners is None:
                continue
            if not owners:
                unbuilt += 1
                continue
            # The unit's includes, and those of the headers that are part of it, for the unit's targets.
            module = self.module_of(source)
            seen = set()
            queue = [source]
            while queue:
                current = queue.pop()
                for path in self.includes(current):
                    failure = self.check_include(current, owners, module, path, plugins)
                    if failure:
                        failures.append('%s: %s' % (current, failure))
                    if self.owners(path) is None and path not in seen:
                        seen.add(path)
                        queue.append(path)
        return sorted(set(failures)), unbuilt

    def check_include(self, source, owners, module, path, plugins):
        other = self.module_of(path)
        inside = path[len(other) + 1:] if other else path
        if other != module and other != SUPPORT and inside.split('/')[0] in TEST_FOLDERS:
            return 'includes "%s", the %s folder of %s' % (path, inside.split('/')[0], other)
        if under(path, SUPPORT) and not under(source, SUPPORT):
            production = sorted(owners - self.test_side)
            if production:
                return 'includes the test support "%s" in %s, which is not a test, benchmark or fuzz target' \
                    % (path, ', '.join(production))
        for plugin, closure in sorted(plugins.items()):
            if owners & closure:
                for program in self.programs:
                    if under(path, program) and not under(source, program):
                        return 'includes "%s" of the program folder %s/, and is part of the plug-in %s' \
                            % (path, program, plugin)
        included_by = self.owners(path)
        if included_by is None or any(self.usable[owner] & included_by for owner in owners):
            return None
        return 'includes "%s" of %s, which %s does not link' \
            % (path, ', '.join(sorted(included_by)) or 'no target', ', '.join(sorted(owners)))

    def table(self):
        """The layer table: every library, plug-in and program with what it uses directly."""
        kinds = {'STATIC_LIBRARY': 'library', 'SHARED_LIBRARY': 'shared library', 'OBJECT_LIBRARY': 'objects',
                 'INTERFACE_LIBRARY': 'headers', 'MODULE_LIBRARY': 'plug-in', 'EXECUTABLE': 'program'}
        rows = ['| folder | target | kind | may use (and what those pass on) |', '|---|---|---|---|']
        production = [t for n, t in self.targets.items() if n not in self.test_side]
        for t in sorted(production, key=lambda t: (t.folder, t.name)):
            uses = sorted(set(self.link_name(link) for link in t.direct),
                          key=lambda u: (u not in self.targets, u.lower()))
            rows.append('| %s | %s | %s | %s |' % (t.folder, t.name, kinds.get(t.type, t.type), ', '.join(uses)))
        return rows

    def link_name(self, link):
        if link in self.targets or '/' not in link:
            return link
        # A library given by its path: its name.
        name = os.path.basename(link).split('.')[0]
        return name[3:] if name.startswith('lib') else name


def check_readme(path, rows):
    lines = open(path, encoding='utf-8').read().splitlines()
    try:
        begin, end = lines.index(TABLE_BEGIN), lines.index(TABLE_END)
    except ValueError:
        return ['%s: no layer table between "%s" and "%s"' % (path, TABLE_BEGIN, TABLE_END)]
    if lines[begin + 1:end] == rows:
        return []
    return ['%s: the layer table differs from the targets; it should read:' % path] + rows


def main(argv):
    root, targets_file = argv[1], argv[2]
    layers = Layers(root, read_targets(targets_file))
    if '--table' in argv:
        print('\n'.join(layers.table()))
        return 0
    failures, unbuilt = layers.check()
    if '--readme' in argv:
        failures += check_readme(argv[argv.index('--readme') + 1], layers.table())
    for failure in failures:
        print(failure)
    print('%d targets checked (%d units not built in this configuration), %d failures'
          % (len(layers.targets), unbuilt, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
