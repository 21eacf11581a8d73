#!/usr/bin/env python3
"""The reference that bench_htmlparser measures the report templates against: it fills the benchmark's
template by the same rules for the macros that template uses (values with defaults, IF with or without a
comparison, ENDIF, BEGIN ... END), writes the report and prints the seconds the filling took.

Usage: fill_template.py TEMPLATE DATA REPORT. DATA holds one value a line, tab-separated:
"V name value" for a plain value, "L group name value" for the next cell of a column of a group."""
import re
import sys
import time

MACRO = re.compile(r"\$\((.*?)\)", re.S)


def fill(text, values, groups):
    parts = MACRO.split(text)
    out = []

    def look_up(name, group, row):
        column = group.get(name) if group is not None else None
        if column is not None and row < len(column) and column[row] != name:
            return column[row]
        return values.get(name, name)

    def level(i, group, row, on):
        # Runs to the END of a block row or the ENDIF of a branch; returns where reading goes on.
        while i < len(parts):
            part, i = parts[i], i + 1
            if i % 2:
                if on:
                    out.append(part)
                continue
            keyword = part.split(" ", 1)[0]
            if keyword == "BEGIN":
                table = groups.get(part.rsplit(" ", 1)[-1], {})
                rows = len(table[min(table)]) if table else 0
                start = i
                for r in range(max(rows, 1)):
                    i = level(start, table, r, on and rows > 0)
            elif keyword == "END" and group is not None:
                return i
            elif keyword == "IF":
                kept, compares, expected = part.partition("=")
                name = kept.rsplit(" ", 1)[-1]
                value = look_up(name, group, row)
                holds = value == expected if compares else value != name
                i = level(i, group, row, on and holds)
            elif keyword == "ENDIF":
                return i
            elif on:
                name, _, default = part.partition("=")
                if not default:
                    name = part
                value = look_up(name, group, row)
                out.append(default if default and value == name else value)
        return i

    level(0, None, 0, True)
    return "".join(out)


def main():
    template_path, data_path, report_path = sys.argv[1:4]
    with open(template_path, "rb") as template:
        text = template.read().decode("utf-8", "surrogateescape")
    values, groups = {}, {}
    with open(data_path, encoding="utf-8") as data:
        for line in data.read().splitlines():
            fields = line.split("\t")
            if fields[0] == "V":
                values[fields[1]] = fields[2]
            else:
                groups.setdefault(fields[1], {}).setdefault(fields[2], []).append(fields[3])
    started = time.perf_counter()
    report = fill(text, values, groups).encode("utf-8", "surrogateescape")
    elapsed = time.perf_counter() - started
    with open(report_path, "wb") as output:
        output.write(report)
    print(f"{elapsed:.9f}")


if __name__ == "__main__":
    main()
