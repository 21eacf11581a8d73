// The balancing report record: the raw balancing record as the machine node stores it in table
// balancingdata (a blob of the 176-byte header, the settings and the arrays cut to their used lengths)
// and reports on.
#pragma once

#include "RotorNode/records/balancing_data.h"
#include "RotorNode/records/offroutedatabase.h"

class cBalancingData : public OffrouteData<sBalancingData>
{
public:
    // 207 + 16 x ((P + 5) x R + 6 x P); 0 for a plane count outside 0 to 4 or a point count outside 0 to 16.
    int GetSize() const override;
    wxString GetTypeName() const override;
    // false, writing nothing, for counts outside their ranges.
    bool Write(wxOutputStream& out) const override;
    bool Read(wxInputStream& in) override;
    // The settings as report values; the point vibration (group "1"), for general balancing the trial runs
    // and result sets 1 and 2, and for every kind result sets 3 and 4 as correction and vibration groups;
    // IS_BALANCING and IS_ADJUSTING "yes" or empty. Amplitudes are shown as they stand.
    bool FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                    const ExtraValues* extra = nullptr) const override;

private:
    // Row of plane j of result set s in a correction group: PLAIN, WEIGHT and ANGLE.
    void AddCorrection(wxHTMLMaps& values, const wxString& group, int j, const BalancingResultSet& s) const;
};

// Splits magnitude a at angle theta into m1 at alpha and m2 at beta (radians), so that
// a (cos theta, sin theta) = m1 (cos alpha, sin alpha) + m2 (cos beta, sin beta). 0 on success; -1, with
// m1 and m2 not written, when alpha and beta are parallel within 1e-5.
int SplitCorrectionVector(double a, double theta, double alpha, double beta, double& m1, double& m2);
