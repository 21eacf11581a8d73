#!/usr/bin/env python3
"""Checks the house rules that a reader would otherwise have to catch.

Usage: check_house_rules.py SOURCE_ROOT

Fails on each line of C++ code (comments and literals left aside) that
- calls SetPath( on an object outside the configuration helpers: a configuration path is entered and left
  through an object (wxConfigPathChanger), not by hand;
- holds a naked delete (deleted functions aside): an owner releases what it holds;
and on each line of a CMake file that adds sources to a test program (target_sources(test_...) outside the
program's kestron_add_test. A C++ statement that carries a short reason (a // comment on one of its lines)
passes, and so does a CMake line with a # comment. Every violation is printed; the exit status is 1 when
there is one.
"""
import os
import re
import sys

CXX = ('.h', '.hpp', '.cpp', '.cc', '.c')
# The configuration helpers: the objects that enter and leave configuration paths for everybody else.
CONFIG_HELPERS = {
    'DataFileMSPlugins/conftree.cpp',
    'DataFileMSPlugins/dlms_groups.h',
    'testsupport/memory_config.h',
}
SET_PATH = re.compile(r'(\.|->)\s*SetPath\s*\(')
DELETE = re.compile(r'\bdelete\b')
TARGET_SOURCES = re.compile(r'\btarget_sources\s*\(\s*test_')


def code_lines(text):
    """Each line's code without comments and literals, and whether the line carries a // comment with text."""
    lines = []
    code = []
    reason = False
    i = 0
    in_block = False
    while i < len(text):
        c = text[i]
        if c == '\n':
            lines.append((''.join(code), reason))
            code, reason = [], False
            i += 1
            continue
        if in_block:
            if text.startswith('*/', i):
                in_block = False
                i += 2
            else:
                i += 1
            continue
        if text.startswith('//', i):
            end = text.find('\n', i)
            end = len(text) if end < 0 else end
            reason = bool(text[i + 2:end].strip())
            i = end
            continue
        if text.startswith('/*', i):
            in_block = True
            i += 2
            continue
        raw = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            close = text.find(')' + raw.group(1) + '"', i)
            close = len(text) if close < 0 else close + len(raw.group(1)) + 2
            # The lines of the literal stay lines, without their text.
            for _ in range(text.count('\n', i, close)):
                lines.append((''.join(code), reason))
                code, reason = [], False
            code.append('""')
            i = close
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < len(text) and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            code.append(c + c)
            i = j + 1
            continue
        code.append(c)
        i += 1
    lines.append((''.join(code), reason))
    return lines


def statement_reasons(lines):
    """For each line, whether the statement that goes on there carries a reason on one of its lines."""
    reasons = [False] * len(lines)
    start = 0
    for index, (code, _) in enumerate(lines):
        if ';' in code or '{' in code or '}' in code or index == len(lines) - 1:
            carried = any(reason for _, reason in lines[start:index + 1])
            for k in range(start, index + 1):
                reasons[k] = carried or lines[k][1]
            start = index + 1
    return reasons


def check_cxx(path, text):
    failures = []
    lines = code_lines(text)
    reasons = statement_reasons(lines)
    for number, ((code, _), reason) in enumerate(zip(lines, reasons), 1):
        if reason:
            continue
        if path not in CONFIG_HELPERS and SET_PATH.search(code):
            failures.append('%s:%d: enters a configuration path by hand: use wxConfigPathChanger, or give the '
                            'statement its reason' % (path, number))
        for found in DELETE.finditer(code):
            before = code[:found.start()].rstrip()
            if before.endswith('=') or before.endswith('operator'):
                continue
            failures.append('%s:%d: a naked delete: let an owner release it (std::unique_ptr, a parent '
                            'window), or give the statement its reason' % (path, number))
    return failures


def check_cmake(path, text):
    failures = []
    for number, line in enumerate(text.splitlines(), 1):
        code, _, comment = line.partition('#')
        if TARGET_SOURCES.search(code) and not comment.strip():
            failures.append('%s:%d: adds sources to a test program outside its kestron_add_test: give the '
                            'line its reason' % (path, number))
    return failures


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(('build', '.')) and d != 'corpus')
        relative = os.path.relpath(folder, root).replace(os.sep, '/')
        for name in sorted(files):
            path = name if relative == '.' else relative + '/' + name
            if name.endswith(CXX) or name == 'CMakeLists.txt' or name.endswith('.cmake'):
                yield path


def main(root):
    failures = []
    for path in source_files(root):
        text = open(os.path.join(root, path), encoding='utf-8', errors='replace').read()
        failures += check_cxx(path, text) if path.endswith(CXX) else check_cmake(path, text)
    for failure in failures:
        print(failure)
    print('house-rule failures: %d' % len(failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
