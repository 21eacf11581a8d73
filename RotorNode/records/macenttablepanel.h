// The machine's "Alignment" page: the shaft-alignment reports stored for it (table centeringdata), added
// from the instruments of devices Type 2 with the picture each instrument names as the report's photo,
// reported through the template of their mounting, a machine train with its shaft-line pictures.
#pragma once

#include "RotorNode/records/mareporttablepanel.h"

class MaCentTablePanel : public MaReportTablePanel
{
public:
    MaCentTablePanel(wxWindow* parent, wxRotorNode* node);

private:
    OffrouteDbCent& Table() const { return static_cast<OffrouteDbCent&>(*GetTable()); }

    void AddReports() override;
    wxString PrepareReport(const wxString& dir, const wxString& base, ExtraValues& values,
                           wxArrayString& files) override;
};

// Whether path names a regular file (not a link) that reads as a picture: only such a file an instrument
// names is stored as a report's photo.
bool IsPictureFile(const wxString& path);
