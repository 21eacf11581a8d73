// The real-time program's own analysis frames: the cepstrum of a spectrum and the correlation function of
// two waveforms, each keeping its position and chart settings under its own name.
#pragma once

#include "signal/vdata.h"
#include "wxCurva/windows/curvaframe.h"

class CepstrumChart : public wxCurvaFrame
{
public:
    // "Cepstral analysis": X "Quefrency" in "Sec", Y axis 0 "Cepstrum" in "Rel"; settings "Cepstrum".
    CepstrumChart(wxWindow* parent, const wxString& title);
    ~CepstrumChart() override;

    // A copy of the series in plot 0, named after the first line of name and described by the rest; both
    // axes fitted.
    void SetData(const vData& series, const wxString& name);
};

class CorrelationChart : public wxCurvaFrame
{
public:
    // "Correlation function": X "Time" in "Sec", Y axis 0 "Correlation" in "Rel"; settings "Corr".
    CorrelationChart(wxWindow* parent, const wxString& title);
    ~CorrelationChart() override;
};

// A copy of the series in plot 0 "Correlation", described as yName(xName); the X axis fitted.
void ShowCorrelation(CorrelationChart& frame, const vData& series, const wxString& xName,
                     const wxString& yName);
