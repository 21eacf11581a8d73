#!/usr/bin/env python3
"""Reference of the thermal bitmap benchmark: NumPy converting the pixels of a camera file to temperatures
as the family's stand-in library does and looking each one up in a palette row as the camera frame does.

The camera file is of the form of platform/camera_file (the block found from the file's end); HX files hold
16-bit gray values and their parameters as texts, the others single-precision temperatures and binary
parameters (each library's header). The temperature of a pixel is rounded to single precision, widened
again and placed on the palette row of W colours at x = (t - low) / (high - low) * (W - 1), the nearest
column with halves up, limited to the row.

Usage: reference_thermal_bitmap.py FAMILY CAMERA_FILE STRIPS INDEX LOW HIGH OUTPUT REPEATS, FAMILY one of hx,
bmt, qth; STRIPS the top rows of the twelve palettes, 192 RGB colours each. Writes the RGB bytes of the
bitmap to OUTPUT and prints the median seconds of one conversion and look-up over REPEATS.
"""
import statistics
import struct
import sys
import time

import numpy

family, camera_file, strips_file, index = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
low, high, output, repeats = float(sys.argv[5]), float(sys.argv[6]), sys.argv[7], int(sys.argv[8])

data = open(camera_file, 'rb').read()
length = struct.unpack('<I', data[-8:-4])[0]
block = data[-8 - length:-8]
width, height = struct.unpack('<ii', block[:8])
pixel_size = 2 if family == 'hx' else 4
pixels = block[8:8 + width * height * pixel_size]
entries = {}
at = 8 + len(pixels)
while at < len(block):
    name_length = struct.unpack('<H', block[at:at + 2])[0]
    name = block[at + 2:at + 2 + name_length].decode('ascii')
    at += 2 + name_length
    value_length = struct.unpack('<I', block[at:at + 4])[0]
    entries[name] = block[at + 4:at + 4 + value_length]
    at += 4 + value_length

strips = numpy.frombuffer(open(strips_file, 'rb').read(), dtype=numpy.uint8).reshape(12, -1, 3)
palette = strips[index]
columns = palette.shape[0]


def radiance(celsius):
    kelvin = celsius + 273.15
    square = kelvin * kelvin
    return square * square


def single(value):
    return numpy.float64(numpy.float32(value))


if family == 'hx':
    text = {name: value.decode() for name, value in entries.items()}
    gray = numpy.frombuffer(pixels, dtype='<i2').reshape(height, width)
    if 'SuperImage' in text:
        gray = numpy.repeat(numpy.repeat(gray, 2, axis=0), 2, axis=1)
    e, d, a = single(float(text['Emiss'])), single(float(text['Distance'])), single(float(text['EnvTemp']))
    h = single(float(text['EnvHum']) / 100)
    transmission = single(float(text.get('Transmission', '1')))
    source = gray

    def convert(values):
        tau = transmission / (1 + (0.001 + 0.01 * h) * (1 + d))
        around = radiance(a)
        return (radiance(values / 50.0) - (1 - e) * tau * around - (1 - tau) * around) / (e * tau)
elif family == 'bmt':
    source = numpy.frombuffer(pixels, dtype='<f4').reshape(height, width)

    def number(name, default):
        return struct.unpack('<d', entries[name])[0] if name in entries else default
    e0, r0, h0 = number('Emissivity', 1.0), number('ReflectedTemperature', 20.0), number('Humidity', 50.0)

    def convert(values):
        seen = (1 - 0.001 * h0) * (e0 * radiance(values.astype(numpy.float64)) + (1 - e0) * radiance(r0))
        return (seen / (1 - 0.001 * h0) - (1 - e0) * radiance(r0)) / e0
else:
    source = numpy.frombuffer(pixels, dtype='<f4').reshape(height, width)

    def number(name, default):
        return numpy.float64(struct.unpack('<f', entries[name])[0]) if name in entries else single(default)
    e, d, a, h = number('Emissivity', 1), number('Distance', 0), number('Ambient', 20), number('Humidity', 0.5)

    def convert(values):
        tau = 1 / (1 + d * (0.0008 + 0.004 * h))
        around = radiance(a)
        seen = tau * (e * radiance(values.astype(numpy.float64)) + (1 - e) * around) + (1 - tau) * around
        return (seen - (1 - tau) * around - tau * (1 - e) * around) / (tau * e)


def bitmap():
    power = convert(source)
    with numpy.errstate(invalid='ignore'):
        celsius = numpy.sqrt(numpy.sqrt(numpy.where(power > 0, power, numpy.nan))) - 273.15
    # A failed conversion gives 0.
    t = numpy.nan_to_num(celsius.astype(numpy.float32), nan=0, posinf=0, neginf=0).astype(numpy.float64)
    if low < high:
        x = (t - low) / (high - low) * (columns - 1)
        n = numpy.ceil(x)
        n = numpy.where(n - x > 0.5, numpy.floor(x), n)
        column = numpy.where(n > 0, numpy.minimum(n, columns - 1), 0).astype(numpy.intp)
    else:
        column = numpy.where(t <= low, 0, columns - 1)
    return palette[column]


times = []
for _ in range(repeats):
    start = time.perf_counter()
    rgb = bitmap()
    times.append(time.perf_counter() - start)
open(output, 'wb').write(rgb.tobytes())
print(statistics.median(times))
