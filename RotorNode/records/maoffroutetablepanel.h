// The machine's "Off-route" page: the off-route reports stored for it (table offroutedata), added from the
// instruments of devices Type 4, with a chart of a waveform or spectrum report and its picture in the
// report.
#pragma once

#include "RotorNode/records/mareporttablepanel.h"

#include <memory>

class wxMultiVectFrame;

class MaOffrouteTablePanel : public MaReportTablePanel
{
public:
    MaOffrouteTablePanel(wxWindow* parent, wxRotorNode* node);

    // The chart frame of the table's current report, unshown: its first two inputs; null for a report that
    // is not a waveform or spectrum.
    wxMultiVectFrame* ShowChart();

private:
    OffrouteDbOff& Table() const { return static_cast<OffrouteDbOff&>(*GetTable()); }

    void AddReports() override;
    wxString PrepareReport(const wxString& dir, const wxString& base, ExtraValues& values,
                           wxArrayString& files) override;

    void OnChart(wxCommandEvent& event);
    void OnUpdateChart(wxUpdateUIEvent& event);

    wxDECLARE_EVENT_TABLE();
};
