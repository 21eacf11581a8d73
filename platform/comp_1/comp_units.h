// Conversion of spectra and waveforms between acceleration (m/s^2), velocity (mm/s) and displacement (um),
// shared by the vector record and the computation library so both convert alike.
#pragma once

// Position of a unit letter in the order A, V, S; any letter other than V and S counts as acceleration.
int UnitOrder(char unit);

// Converts the lines 1..len-1 of each of navg spectra (df Hz per line) from unit from to unit to: one
// integration (division by 2 pi f 0.001, below 8 Hz further times (f / 8)^2) or differentiation per step
// of the order. Line 0 stays. False when nothing had to change.
bool ConvertSpectrum(double* values, int len, int navg, double df, char from, char to);

// Converts each of navg waveforms (dt seconds per sample) by integration (times 1000) or differentiation
// (times 0.001), one pass per step of the order. False when nothing had to change.
bool ConvertWave(double* values, int len, int navg, double dt, char from, char to);
