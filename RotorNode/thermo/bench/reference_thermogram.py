#!/usr/bin/env python3
"""Reference of the thermogram benchmark: NumPy computing from the same temperature matrix what the viewer
computes, the statistics of markers or the histogram of the whole thermogram.

Usage: reference_thermogram.py stats MATRIX MARKERS OUTPUT REPEATS
       reference_thermogram.py hist MATRIX STRIP LOW HIGH BINS OUTPUT REPEATS

MATRIX: int32 width, int32 height, then width x height float32 temperatures in row order. MARKERS: per
marker an int32 count and count int32 pixel indices (row x width + column) in the order the viewer scans
them. stats writes per marker the float64 mean, min, max and the indices of the first minimum and the first
maximum in that order. STRIP: the palette's RGB colours; LOW and HIGH the palette's span; BINS the largest
number of bins. hist writes the float64 bins: the percentage and the colour (red in the low byte) of the
last pixel counted in each. Each prints the median seconds of one computation over REPEATS.
"""
import statistics
import struct
import sys
import time

import numpy


def read_matrix(path):
    data = open(path, 'rb').read()
    width, height = struct.unpack('<ii', data[:8])
    return numpy.frombuffer(data[8:], dtype='<f4', count=width * height).astype(numpy.float64)


def stats(matrix, markers):
    out = []
    for idx in markers:
        t = matrix[idx]
        lo = int(numpy.argmin(t))
        hi = int(numpy.argmax(t))
        out.append((t.mean(), t[lo], t[hi], idx[lo], idx[hi]))
    return out


def histogram(t, strip, low, high, limit):
    lo = t.min()
    hi = t.max()
    mean = t.mean()
    bins = int(min(float(limit), (hi - lo) / 0.1))
    width = (hi + 0.01 - lo) / bins
    k = numpy.minimum(((t - lo) / width).astype(numpy.int64), bins - 1)
    counts = numpy.bincount(k, minlength=bins).astype(numpy.float64)
    # The last pixel counted in each bin: the first one met from the end.
    used, first_from_end = numpy.unique(k[::-1], return_index=True)
    last = t[len(t) - 1 - first_from_end]
    columns = numpy.clip(numpy.floor((last - low) / (high - low) * (len(strip) - 1) + 0.5), 0,
                         len(strip) - 1).astype(numpy.int64)
    rgb = strip[columns].astype(numpy.int64)
    colours = numpy.zeros(bins)
    colours[used] = rgb[:, 0] | rgb[:, 1] << 8 | rgb[:, 2] << 16
    result = numpy.empty(2 * bins)
    result[0::2] = counts * 100 / len(t)
    result[1::2] = colours
    return result, mean


def timed(call, repeats):
    seconds = []
    for _ in range(repeats):
        start = time.perf_counter()
        result = call()
        seconds.append(time.perf_counter() - start)
    return result, statistics.median(seconds)


mode = sys.argv[1]
matrix = read_matrix(sys.argv[2])
if mode == 'stats':
    raw = numpy.fromfile(sys.argv[3], dtype='<i4')
    markers = []
    at = 0
    while at < len(raw):
        count = int(raw[at])
        markers.append(raw[at + 1:at + 1 + count].astype(numpy.int64))
        at += 1 + count
    result, seconds = timed(lambda: stats(matrix, markers), int(sys.argv[5]))
    numpy.array(result, dtype='<f8').tofile(sys.argv[4])
else:
    strip = numpy.frombuffer(open(sys.argv[3], 'rb').read(), dtype=numpy.uint8).reshape(-1, 3)
    low, high, limit = float(sys.argv[4]), float(sys.argv[5]), int(sys.argv[6])
    (result, mean), seconds = timed(lambda: histogram(matrix, strip, low, high, limit), int(sys.argv[8]))
    result.astype('<f8').tofile(sys.argv[7])
print(seconds)
