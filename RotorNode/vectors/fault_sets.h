// Fault-frequency sets of the vector charts: multiples of a shaft's rotation frequency F0 (the rotation
// itself, gear mesh, blade pass, the four bearing defect frequencies), where their lines stand on a
// spectrum or a waveform, and which set and harmonic a frequency belongs to.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

struct FaultFreqSet
{
    // Multiple of F0: the set's first frequency is factor x F0.
    double factor = 1.0;
    // "A" for the first set, "B" for the second ...
    wxString letter;
    // "RPM", "GMF", "BPFO" ...
    wxString name;
    // The bearing's designation for bearing sets, else empty.
    wxString suffix;
    wxColour colour;
    // Lines and label shown; the current set is shown whatever this says.
    bool shown = false;
    // Id of the set's label text and of all its chart lines: 0 until the label exists, then index + 1.
    int textId = 0;
};

// The label of the set of a point's extra rotation factor: "GMF" for the translated "Gear mesh", "BPF" for
// "Vane pass", "CUST" for a name of the user's own.
wxString OptionalFaultLabel(const wxString& optionName);

// The colour of set index (taken modulo 8), translucent.
wxColour FaultSetColour(int index);

// A set's lines never number more than this, whatever its step.
constexpr int maxFaultLines = 10000;

// The X positions of a set's lines below end: on a spectrum its harmonics start + k x factor x f0 from
// k = 1; on a waveform start and every period 1 / (factor x f0) after it. None while f0 is 0.001 Hz or less
// or when the step is not finite and above 0; at most maxFaultLines.
std::vector<double> FaultLinePositions(double factor, double f0, bool waveform, double start, double end);

// Defect frequencies of a rolling bearing as multiples of the shaft frequency.
struct BearingFactors
{
    double ftf;  // cage
    double bsf;  // rolling element spin
    double bpfo; // outer race pass
    double bpfi; // inner race pass
};

// From the inner and outer diameter, the contact angle in degrees, the rolling element diameter and count.
// False for a geometry no bearing has (no rolling element diameter, no pitch diameter, elements as large
// as the pitch circle, values that are not finite); a count of 0 gives race factors of 0.
bool ComputeBearingFactors(double din, double dout, double angle, double drol, int nrol, BearingFactors& out);

// The first set in list order that frequency x matches within width x x, at harmonic c or c + 1 of its
// frequency d = factor x f0 (c = x / d truncated); its index with the harmonic in order, or -1 with order
// -1. Sets whose d is not finite and above 0 match nothing, so with f0 = 0 no set matches.
int FindFaultOrder(double x, const std::vector<FaultFreqSet>& sets, double f0, double width, int& order);
