// The alignment report record: the raw alignment record as the machine node stores it in table
// centeringdata (a blob of the 180-byte header and the payload of its mounting) and reports on, its
// results coloured against their tolerances.
#pragma once

#include "RotorNode/records/centering_data.h"
#include "RotorNode/records/offroutedatabase.h"

class cCenteringData : public OffrouteData<sCenteringData>
{
public:
    // 620 Foot, 700 Flange, 2640 Machine Train, 320 Soft Foot; 0 for any other mounting.
    int GetSize() const override;
    // The mounting's name.
    wxString GetTypeName() const override;
    // For a mounting outside 0 to 3 the header alone, and false.
    bool Write(wxOutputStream& out) const override;
    // false, with the record emptied, for a mounting outside 0 to 3.
    bool Read(wxInputStream& in) override;
    // The head, the method and mounting, and by mounting the scheme, sizes, measurements, results with
    // their tolerance colours and the verdicts IS_TOLERANCE, IS_GOOD_1 and IS_GOOD_2. A Flange shows at
    // most 9 bolts; a train's coupling count is held within 0 to 31.
    bool FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                    const ExtraValues* extra = nullptr) const override;

private:
    void SetCoupledValues(wxHTMLMaps& values, bool flange) const;
    void SetTrainValues(wxHTMLMaps& values) const;
    void SetSoftFootValues(wxHTMLMaps& values) const;
    wxString GetSchemeName() const;
};

// The colour of a value v >= 0 against its tolerances as an HTML colour ("#RRGGBB"): white when bad is 0
// (within 1e-6), light red at or above bad, light yellow at or above good, else light green (a value that
// is not a number too); isBad tells the light red.
wxString ToleranceColour(double v, double good, double bad, bool& isBad);
