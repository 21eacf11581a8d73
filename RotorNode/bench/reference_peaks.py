#!/usr/bin/env python3
"""Reference of the peak search benchmark: the same rule in NumPy.

The candidates are the lines j from 2 to n - 2 strictly above both neighbours and above factor x the norm
of lines 1 to n - 1; of more than MAX, the MAX largest, in index order. Before timing, the rule is checked
against SciPy's find_peaks (heights above the level, lines 2 to n - 2) and against the indexes the
benchmark found; either difference fails the run.

Usage: reference_peaks.py LINES_FILE INDEXES_FILE MAX FACTOR REPEATS (files of little-endian doubles).
Prints the median seconds of one search over REPEATS searches.
"""
import statistics
import sys
import time

import numpy
from scipy.signal import find_peaks

lines_file, indexes_file, max_count, factor, repeats = sys.argv[1:6]
max_count, factor, repeats = int(max_count), float(factor), int(repeats)
x = numpy.fromfile(lines_file, dtype='<f8')
found = numpy.fromfile(indexes_file, dtype='<f8').astype(numpy.int64)


def strongest(candidates):
    if len(candidates) > max_count:
        candidates = numpy.sort(candidates[numpy.argsort(-x[candidates], kind='stable')[:max_count]])
    return candidates


def rule(x):
    if len(x) < 4:
        return numpy.array([], dtype=numpy.int64)
    level = factor * numpy.sqrt(numpy.dot(x[1:], x[1:]))
    middle = x[2:-1]
    above = (middle > x[1:-2]) & (middle > x[3:]) & (middle > level)
    return strongest(numpy.nonzero(above)[0] + 2)


peaks = rule(x)
level = factor * numpy.sqrt(numpy.dot(x[1:], x[1:]))
scipy_peaks, _ = find_peaks(x, height=numpy.nextafter(level, numpy.inf))
scipy_peaks = strongest(scipy_peaks[(scipy_peaks >= 2) & (scipy_peaks <= len(x) - 2)])
if not numpy.array_equal(peaks, scipy_peaks):
    sys.exit('reference_peaks: the rule differs from SciPy\'s find_peaks')
if not numpy.array_equal(peaks, found):
    sys.exit('reference_peaks: the benchmark found other peaks than the rule')
times = []
for _ in range(repeats):
    start = time.perf_counter()
    rule(x)
    times.append(time.perf_counter() - start)
print(statistics.median(times))
