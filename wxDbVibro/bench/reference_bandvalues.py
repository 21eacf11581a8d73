#!/usr/bin/env python3
"""Reference of the band values benchmark: NumPy computing the same 50 band values of 1,000 spectra.

Spectra of 4,096 acceleration lines 0.25 Hz apart (Hanning window, noise bandwidth 1.5) are converted to
velocity as the computation library converts them and the RMS of each band between edges 2 + 20 k Hz is
taken over the lines ceil(f1 / df) to floor(f2 / df). Usage: reference_bandvalues.py REPEATS. Prints the
median seconds of one pass over the 1,000 spectra.
"""
import math
import statistics
import sys
import time

import numpy

repeats = int(sys.argv[1])
count, lines, bands, df, nbw = 1000, 4096, 50, 0.25, 1.5
j = numpy.arange(lines)
spectra = numpy.array([0.01 + 0.5 * numpy.abs(numpy.sin(0.37 * j + seed)) / (1 + j % 64) for seed in range(count)])
edges = 2 + 20.0 * numpy.arange(bands + 1)
first = numpy.maximum(0, numpy.ceil(edges[:-1] / df - 1e-9)).astype(int)
last = numpy.minimum(lines - 1, numpy.floor(edges[1:] / df + 1e-9)).astype(int)

times = []
for _ in range(repeats):
    start = time.perf_counter()
    f = j * df
    factor = numpy.ones(lines)
    factor[1:] = 1 / (2 * math.pi * f[1:] * 0.001)
    factor[1:] *= numpy.where(f[1:] < 8, (f[1:] / 8) ** 2, 1.0)
    power = numpy.cumsum((spectra * factor) ** 2, axis=1)
    below = numpy.where(first > 0, power[:, numpy.maximum(first - 1, 0)], 0.0)
    values = numpy.sqrt((power[:, last] - below) / nbw)
    times.append(time.perf_counter() - start)
print(statistics.median(times))
