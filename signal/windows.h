// Spectral windows: the nine cosine-sum windows selected by their window codes 0 to 8.
#pragma once

// Number of window codes (0 to 8).
constexpr unsigned kWindowCount = 9;

// Multiplies v[0..n-1] by the window of code 1..8, divided by its first coefficient so that the amplitude
// of a sine at a line centre is kept (amplitude correction; the power of noise is not kept, see
// GetWindowNoiseBandwidth). Other codes (0 among them) return false and leave v unchanged.
bool ApplyWindow(double* v, int n, int window);

// Noise bandwidth of a window code in lines: the divisor that turns the power summed over a band into the
// power of one component. Codes above 8 have none and give 0.
double GetWindowNoiseBandwidth(unsigned window);
