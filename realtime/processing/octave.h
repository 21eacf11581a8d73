// The 1/n-octave bands of an amplitude spectrum: band k has the centre 1.41 * 2^(0.5/n) * 2^(k/n) Hz, its
// edges the centre times 2^(-0.5/n) and 2^(0.5/n); the bands run from the first at least one line wide to
// the last whose upper edge stays within the spectrum.
#pragma once

// spectrum: count RMS values per line (line j at j * df). Writes the centres (Hz) and the band values (RMS,
// the unit of the spectrum; the power of the band's lines, edge lines weighted by the part inside, divided
// by the noise bandwidth of window) into the outputs when given; every band is a line wide at least, so
// count values always suffice. Returns the
// number of bands: 0 when there are fewer than two, and for n below 1, df not above 0, or a window code
// without a noise bandwidth.
int OctaveBands(const double* spectrum, int count, double df, int n, int window, double* centres,
                double* values);
