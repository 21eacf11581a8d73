#!/usr/bin/env python3
"""Reference of the vector analysis benchmark: NumPy computing the same as the chart panel's derived views
and analysis frames on a pair of N-sample waveforms.

Usage: reference_analysis.py WHAT N REPEATS, WHAT one of correlation, spectrum, bode, full, orbit. Prints the
median seconds of one call over REPEATS calls.
"""
import math
import statistics
import sys
import time

import numpy

what, n, repeats = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
i = numpy.arange(n)
x = numpy.sin(0.01 * i) + 0.3 * numpy.sin(0.37 * i)
y = numpy.cos(0.01 * i) + 0.2 * numpy.sin(0.21 * i)
hamming = 0.54 - 0.46 * numpy.cos(2 * math.pi * i / (n - 1))


def correlation():
    # Autocorrelation through the spectrum, lags 0 .. n/2, normalised.
    c = numpy.fft.irfft(numpy.abs(numpy.fft.rfft(x)) ** 2, n)[: n // 2 + 1]
    return c / (n * numpy.dot(x, x) / (n - 1))


def spectrum():
    return numpy.abs(numpy.fft.rfft(x * hamming))[: n // 2] * (math.sqrt(2) / n)


def bode():
    fx, fy = numpy.fft.rfft(x)[: n // 2], numpy.fft.rfft(y)[: n // 2]
    h = numpy.conj(fx) * fy / (numpy.abs(fx) ** 2)
    return numpy.abs(h), numpy.angle(h) * 57.29577951308232


def full():
    cross = numpy.conj(numpy.fft.rfft(x)) * numpy.fft.rfft(y)
    p = numpy.abs(cross[: n // 2]) ** 2
    j = cross.imag[: n // 2] * numpy.sqrt(p)
    out = numpy.zeros(n + 1)
    out[n // 2 + 1 : n] = numpy.sqrt(numpy.maximum(p + j, 0))[1:]
    out[1 : n // 2] = numpy.sqrt(numpy.maximum(p - j, 0))[1:][::-1]
    out[n // 2] = abs(cross[0])
    return out


def orbit():
    return numpy.array(x), numpy.array(y)


routine = {"correlation": correlation, "spectrum": spectrum, "bode": bode, "full": full, "orbit": orbit}[what]
times = []
for _ in range(repeats):
    start = time.perf_counter()
    routine()
    times.append(time.perf_counter() - start)
print(statistics.median(times))
