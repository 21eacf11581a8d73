#!/usr/bin/env python3
"""Reference of the open benchmark: NumPy reads the FLOAT data file of CHANNELS channels and computes each
channel's amplitude spectrum with the Blackman-Harris window, as the real-time program does.

Usage: reference_open.py DATA CHANNELS REPEATS. Prints the median seconds of one read with its spectra.
"""
import statistics
import sys
import time

import numpy

path, channels, repeats = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
times = []
for _ in range(repeats):
    start = time.perf_counter()
    data = numpy.fromfile(path, dtype="<f4").astype(numpy.float64).reshape(-1, channels)
    n = data.shape[0]
    i = numpy.arange(n)
    a = 2 * numpy.pi * i / (n - 1)
    w = 0.35875 - 0.48829 * numpy.cos(a) + 0.14128 * numpy.cos(2 * a) - 0.01168 * numpy.cos(3 * a)
    for c in range(channels):
        x = numpy.ascontiguousarray(data[:, c])
        spectrum = numpy.abs(numpy.fft.rfft(x * w))[: n // 2] * (2 ** 0.5 / n)
    times.append(time.perf_counter() - start)
print(statistics.median(times))
