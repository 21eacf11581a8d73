// The analysis chart frames of waveforms: the frequency response (Bode diagram), the two-sided full
// spectrum and the orbit or polar plot, each keeping its chart settings and position in its own
// configuration group, and the fillers that hand them the data of analysisdata.h.
#pragma once

#include "signal/vdata.h"
#include "wxCurva/windows/curvaframe.h"

class BodeChart : public wxCurvaFrame
{
public:
    // Y axis 0 "Amplitude" with plot 0, Y axis 1 "Phase" in "Grad" with plot 1, over "Frequency" in "Hz".
    BodeChart(wxWindow* parent, const wxString& title);
    ~BodeChart() override;
};

class FullSpectrumChart : public wxCurvaFrame
{
public:
    FullSpectrumChart(wxWindow* parent, const wxString& title, const wxString& yName, const wxString& yUnit);
    ~FullSpectrumChart() override;
};

class OrbitChart : public wxCurvaFrame
{
public:
    // Both axes named name in unit, crossed by grey lines at 0; text 1 reads the pointer's amplitude and
    // angle.
    OrbitChart(wxWindow* parent, const wxString& title, const wxString& name, const wxString& unit);
    ~OrbitChart() override;

    // Inside the plot area text 1 becomes "A=... Ph=...°" of the pointer's point; the event goes on.
    void OnMotion(wxMouseEvent& event);
};

void ShowBode(BodeChart& frame, const vData& amplitude, const vData& phase, const wxString& xName,
              const wxString& yName);
void ShowFullSpectrum(FullSpectrumChart& frame, const vData& spectrum, const wxString& xName,
                      const wxString& yName);
void ShowOrbit(OrbitChart& frame, const vData& orbit, const wxString& xName, const wxString& yName);
// nameAndDescription: the plot's name, a line feed, its description; the reference circle of radius
// amplitude becomes plot 1.
void ShowPolarPlot(OrbitChart& frame, const vData& polar, const wxString& nameAndDescription,
                   double amplitude);
