#!/usr/bin/env python3
"""Reference of the amplitude spectrum benchmark: NumPy's abs(rfft(x * w)) of the same record.

Usage: reference_amplitude.py N REPEATS. Prints the median seconds of one call over REPEATS calls.
"""
import math
import statistics
import sys
import time

import numpy

n, repeats = int(sys.argv[1]), int(sys.argv[2])
i = numpy.arange(n)
x = numpy.sin(0.01 * i) + 0.3 * numpy.sin(0.37 * i)
w = 0.5 - 0.5 * numpy.cos(2 * math.pi * i / (n - 1))
times = []
for _ in range(repeats):
    start = time.perf_counter()
    numpy.abs(numpy.fft.rfft(x * w))
    times.append(time.perf_counter() - start)
print(statistics.median(times))
