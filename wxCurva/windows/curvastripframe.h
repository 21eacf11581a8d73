// The frame around one strip window, with the strip icon of the running program.
#pragma once

#include "wxCurva/windows/curvaframe.h"
#include "wxCurva/windows/curvastripwind.h"

class wxStripFrame : public wxCurvaBaseFrame
{
public:
    // Without a chart the window makes an empty one.
    wxStripFrame(wxWindow* parent, wxStripChartEx* chart, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_FRAME_STYLE);

    wxStripChart& Chart();
    wxStripWindow& StripWindow();

    virtual bool AddStep(double x, const double* values, unsigned n);
    bool Load(const wxString& path) override;
    bool Save(const wxString& path) override;
};
