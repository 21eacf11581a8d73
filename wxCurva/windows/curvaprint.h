// The printout of a chart: one page on which the chart is laid out anew inside the page margins, at a size
// between 600 and 1199 units high whatever the printer's resolution, and framed.
#pragma once

#include <wx/cmndata.h>
#include <wx/print.h>

class wxCurvaBase;

class wxCurvaPrint : public wxPrintout
{
public:
    // pageSetup may be null: default margins.
    wxCurvaPrint(wxCurvaBase* chart, wxPageSetupDialogData* pageSetup);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    wxCurvaBase* m_chart;
    wxPageSetupDialogData* m_pageSetup;
};
