// The off-route report record: the raw off-route record as the machine node stores it in table
// offroutedata (a blob of the 176-byte header, the 56-byte parameter block and the values) and reports on.
#pragma once

#include "RotorNode/records/offroute_data.h"
#include "RotorNode/records/offroutedatabase.h"

class cOffrouteData : public OffrouteData<sOffrouteData>
{
public:
    // 232 + 8 x N; 0 when the record's counts give no N.
    int GetSize() const override;
    wxString GetTypeName() const override;
    // false, writing nothing, when the counts give no N or the values are missing.
    bool Write(wxOutputStream& out) const override;
    bool Read(wxInputStream& in) override;
    // The parameters as report values, and for an overall, a peak-and-phase or an invalid kind the rows of
    // group "1" (POINT, AMP, with PHS for peak and phase), one per set input whose value the record holds.
    // The values are shown as they stand.
    bool FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                    const ExtraValues* extra = nullptr) const override;
};
