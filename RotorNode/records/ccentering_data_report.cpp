/*
 * Turns one alignment record into the named values and lists that an HTML report template shows.
 * FillReport sets the head and scheme, then lets the mounting choose one setter. Each setter reads
 * its own payload and fills the same value map, which goes to the template in the last step.
 * Results are coloured through a Judge, which remembers whether one of them was bad. The verdicts
 * are drawn from that memory, so they are set after the last result has been coloured.
 */
#include "RotorNode/records/ccentering_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <tuple>

namespace
{
// Shown in place of the four values of a clock position that was not measured.
const wxString kNotMeasured = "------";

// Measured when m1 is at most 4: a larger value or one that is no number marks the position as not.
bool IsMeasured(const sClockPosition& position)
{
    // The sign is not looked at: -3.2 and 4 are measured, 4.01 is not. A NaN fails the comparison
    // and so counts as not measured.
    return position.m1 <= 4;
}

// The second measurement is there when at least 3 of its 4 positions were measured.
bool IsPresent(const sClockPosition (&positions)[4])
{
    return std::count_if(std::begin(positions), std::end(positions), IsMeasured) >= 3;
}

// Two decimals, padded on the left to six characters: 1.5 gives two spaces and "1.50". Longer
// numbers are not cut.
wxString Value(double value)
{
    return wxString::Format("%6.2f", value);
}

wxString Size(std::uint16_t value)
{
    return wxString::Format("%d", static_cast<int>(value));
}

// The colours of one measurement's results, remembering whether any was bad.
class Judge
{
public:
    Judge(double offsetGood, double offsetBad, double angleGood, double angleBad)
        : m_offsetGood(offsetGood), m_offsetBad(offsetBad), m_angleGood(angleGood), m_angleBad(angleBad)
    {
    }
    // Takes a magnitude: a negative v would fall below both limits and come out green however
    // large the deviation is.
    wxString Offset(double v) { return Colour(v, m_offsetGood, m_offsetBad); }
    wxString Angle(double v) { return Colour(v, m_angleGood, m_angleBad); }
    // Tells only about the results coloured so far, so ask after the last one.
    bool AnyBad() const { return m_bad; }

private:
    wxString Colour(double v, double good, double bad)
    {
        bool isBad = false;
        const wxString colour = ToleranceColour(v, good, bad, isBad);
        // Once set, the flag stays set for the life of the Judge. Results that need separate
        // verdicts therefore need separate Judges.
        m_bad = m_bad || isBad;
        return colour;
    }

    double m_offsetGood;
    double m_offsetBad;
    double m_angleGood;
    double m_angleBad;
    bool m_bad = false;
};

// RUPT and BIAS tolerances, frot and the coupling size, as Foot, Flange and Machine Train show them.
template <class Payload>
void SetToleranceValues(wxHTMLMaps& values, const Payload& p)
{
    values.SetValue("FROT", wxString::Format("%d", p.frot));
    values.SetValue("COUPLING_SIZE", wxString::Format("%.0f", p.couplingSize));
    // A slope times the coupling diameter is the gap across the coupling: 0.0005 at a size of 200
    // shows as 0.10.
    values.SetValue("RUPT_GOOD", wxString::Format("%.2f", p.angleGood * p.couplingSize));
    values.SetValue("RUPT_BAD", wxString::Format("%.2f", p.angleBad * p.couplingSize));
    values.SetValue("BIAS_GOOD", wxString::Format("%.2f", p.offsetGood));
    values.SetValue("BIAS_BAD", wxString::Format("%.2f", p.offsetBad));
}

// IS_TOLERANCE, and the verdicts, when a bad tolerance is set.
template <class Payload>
void SetVerdicts(wxHTMLMaps& values, const Payload& p, bool firstGood, bool secondGood)
{
    // With neither limit above 0 there is nothing to judge by, and no verdict is set. One limit is
    // enough: results judged by the other, when it is 0, stay white and never count as bad.
    if (!(p.offsetBad > 0 || p.angleBad > 0))
        return;
    values.SetValue("IS_TOLERANCE", "yes");
    if (firstGood)
        values.SetValue("IS_GOOD_1", "yes");
    if (secondGood)
        values.SetValue("IS_GOOD_2", "yes");
}
} // namespace

wxString ToleranceColour(double v, double good, double bad, bool& isBad)
{
    isBad = false;
    // Tested first because a limit of 0 means no tolerance; otherwise each v from 0 up would count
    // as bad.
    if (std::fabs(bad) < 0.000001)
        return "#FFFFFF";
    // With good 0.05 and bad 0.10, a v of 0.10 is red, 0.07 yellow and 0.04 green. Testing bad
    // before good keeps the red even if good is set above bad.
    if (v >= bad)
    {
        isBad = true;
        return "#FF8888";
    }
    if (v >= good)
        return "#FFFF88";
    return "#88FF88";
}

wxString cCenteringData::GetSchemeName() const
{
    wxString scheme;
    // A method other than rim and face gets the reverse scheme, an invalid one included.
    const bool radial = method == CENTERING_RIM_FACE;
    switch (mounting)
    {
        case MOUNTING_FLANGE:
            scheme = radial ? "radial_flange" : "reverse_flange";
            break;
        case MOUNTING_TRAIN:
            scheme = radial ? "radial_train" : "reverse_train";
            break;
        // Foot and Soft Foot share the lug schemes. Other mountings would land here too, so the
        // caller checks the range first.
        default:
            scheme = radial ? "radial_lug" : "reverse_lug";
            break;
    }
    // These two devices have their own variants of the schemes, such as "radial_flange_s". The
    // name must match exactly, and FromUTF8 keeps the Cyrillic literal independent of the locale's
    // encoding.
    if (device == wxString::FromUTF8("Люмек-СМ") || device == "MX-6300")
        scheme += "_s";
    return scheme;
}

void cCenteringData::SetCoupledValues(wxHTMLMaps& values, bool isFlange) const
{
    // The cast gives both branches the shared base type, so p refers to the record's own payload
    // without a copy. isFlange must agree with the mounting, since the other payload may hold old
    // values.
    const sCoupledPayload& p = isFlange ? static_cast<const sCoupledPayload&>(flange) : foot;
    if (p.couplingSize != 100)
        values.SetValue("IS_OPENING", "yes");
    SetToleranceValues(values, p);
    values.SetValue("A_SIZE_ID", "A");
    values.SetValue("A_SIZE_VAL", Size(p.sizeA));
    // In a Flange record sizeB is the bolt count, not a distance, hence the label N.
    values.SetValue("B_SIZE_ID", isFlange ? "N" : "B");
    values.SetValue("B_SIZE_VAL", Size(p.sizeB));
    values.SetValue("C_SIZE_ID", method == CENTERING_RIM_FACE ? "R" : "C");
    values.SetValue("C_SIZE_VAL", Size(p.sizeC));
    values.SetValue("D_SIZE_ID", "D");
    values.SetValue("D_SIZE_VAL", Size(p.sizeD));

    const bool second = IsPresent(p.positions2);
    // Without a second measurement good[1] stays true; IS_CENTERING is then left unset, which
    // tells the template that there is only one.
    bool good[2] = {true, true};
    for (int m = 0; m < 2; ++m)
    {
        const wxString prefix = m == 0 ? "1_" : "2_";
        const sClockPosition(&positions)[4] = m == 0 ? p.positions1 : p.positions2;
        for (int i = 0; i < 4; ++i)
        {
            // Index 0 to 3 becomes clock 0, 3, 6 or 9, giving names such as "1_M1_3".
            const wxString clock = wxString::Format("_%d", 3 * i);
            // m1 alone decides for all four values of the position.
            const bool measured = IsMeasured(positions[i]);
            values.SetValue(prefix + "M1" + clock, measured ? Value(positions[i].m1) : kNotMeasured);
            values.SetValue(prefix + "M2" + clock, measured ? Value(positions[i].m2) : kNotMeasured);
            values.SetValue(prefix + "A1" + clock,
                            measured ? wxString::Format("%6.1f", positions[i].a1) : kNotMeasured);
            values.SetValue(prefix + "A2" + clock,
                            measured ? wxString::Format("%6.1f", positions[i].a2) : kNotMeasured);
        }
        // Leaving only after the positions are written gives the template its dashes, or the one
        // or two positions that were measured, but no results for an absent second measurement.
        if (m == 1 && !second)
            break;
        if (m == 1)
            values.SetValue("IS_CENTERING", "yes");

        const sAlignmentResult& result = m == 0 ? p.result1 : p.result2;
        // A fresh Judge for each measurement keeps a bad first one from spoiling the verdict of
        // the second.
        Judge judge(p.offsetGood, p.offsetBad, p.angleGood, p.angleBad);
        values.SetValue(prefix + "H_OFFSET", Value(result.hOffset));
        values.SetValue(prefix + "H_OFFSET_C", judge.Offset(std::fabs(result.hOffset)));
        values.SetValue(prefix + "V_OFFSET", Value(result.vOffset));
        values.SetValue(prefix + "V_OFFSET_C", judge.Offset(std::fabs(result.vOffset)));
        values.SetValue(prefix + "H_BREAK", Value(result.hAngle * p.couplingSize));
        // The gap is shown, but the slope is judged, because the angle limits are slopes. With a
        // slope of 0.0004, a limit of 0.0005 and a size of 200, the report shows 0.08 against
        // 0.10, and the comparison comes out the same.
        values.SetValue(prefix + "H_BREAK_C", judge.Angle(std::fabs(result.hAngle)));
        values.SetValue(prefix + "V_BREAK", Value(result.vAngle * p.couplingSize));
        values.SetValue(prefix + "V_BREAK_C", judge.Angle(std::fabs(result.vAngle)));
        good[m] = !judge.AnyBad();

        if (isFlange)
        {
            const wxString table = m == 0 ? "1" : "2";
            const double* bolts = m == 0 ? flange.bolts1 : flange.bolts2;
            // sizeB comes from the record and may exceed the arrays: 12 is cut to 9, and 0 gives
            // no rows.
            const int count = std::min<int>(flange.sizeB, kMaxFlangeBolts);
            for (int k = 1; k <= count; ++k)
            {
                values.AddListValue(table, "N" + table, wxString::Format("%d", k));
                values.AddListValue(table, "D" + table, Value(bolts[k - 1]));
            }
        }
        else
        {
            const sFootCorrection& feet = m == 0 ? foot.feet1 : foot.feet2;
            values.SetValue(prefix + "H_1", Value(feet.hFoot1));
            values.SetValue(prefix + "V_1", Value(feet.vFoot1));
            values.SetValue(prefix + "H_2", Value(feet.hFoot2));
            values.SetValue(prefix + "V_2", Value(feet.vFoot2));
        }
    }
    SetVerdicts(values, p, good[0], good[1]);
}

void cCenteringData::SetTrainValues(wxHTMLMaps& values) const
{
    const sTrainPayload& p = train;
    // Keeps the loops below within the arrays: couplings + 1 reaches at most the 32 machines, and
    // a negative count becomes 0, which still shows one machine.
    const int couplings = std::clamp(p.couplingCount, 0, kMaxTrainCouplings);
    SetToleranceValues(values, p);
    values.SetValue("CLUTCH_NUMS", wxString::Format("%d", couplings));
    const wxString cLabel = method == CENTERING_RIM_FACE ? "R" : "C";
    // Machines outnumber couplings by one: 3 couplings give 4 rows in SIZE and MOVE but 3 in RES.
    for (int i = 1; i <= couplings + 1; ++i)
    {
        const sTrainSize& size = p.sizes[i - 1];
        const wxString n = wxString::Format("%d", i);
        // Only the shown label of column C depends on the method; the value names stay C_SIZE_ID
        // and C_SIZE_VAL, so one template serves both methods.
        const std::tuple<const char*, wxString, std::uint16_t> columns[] = {{"A", "A", size.a},
                                                                            {"B", "B", size.b},
                                                                            {"C", cLabel, size.c},
                                                                            {"D", "D", size.d},
                                                                            {"E", "E", size.e}};
        for (const auto& [column, label, value] : columns)
        {
            values.AddListValue("SIZE", wxString(column) + "_SIZE_ID", label);
            values.AddListValue("SIZE", wxString(column) + "_SIZE_VAL", Size(value));
        }
        values.AddListValue("SIZE", "N", n);

        const sFootCorrection& move = p.moves[i - 1];
        values.AddListValue("MOVE", "H_1", Value(move.hFoot1));
        values.AddListValue("MOVE", "V_1", Value(move.vFoot1));
        values.AddListValue("MOVE", "H_2", Value(move.hFoot2));
        values.AddListValue("MOVE", "V_2", Value(move.vFoot2));
        values.AddListValue("MOVE", "N", n);
    }
    // One Judge serves the whole train, so a single bad coupling withholds its verdict.
    Judge judge(p.offsetGood, p.offsetBad, p.angleGood, p.angleBad);
    for (int i = 1; i <= couplings; ++i)
    {
        const sAlignmentResult& c = p.couplings[i - 1];
        // Horizontal and vertical parts are judged together: 0.03 and 0.04 make 0.05. Two parts of
        // 0.08 make about 0.11 and are bad against 0.10, though each alone would pass. The root is
        // never negative, so no fabs is needed.
        const double offset = std::sqrt(c.hOffset * c.hOffset + c.vOffset * c.vOffset);
        const double angle = std::sqrt(c.hAngle * c.hAngle + c.vAngle * c.vAngle);
        values.AddListValue("RES", "H_OFFSET", Value(c.hOffset));
        values.AddListValue("RES", "V_OFFSET", Value(c.vOffset));
        values.AddListValue("RES", "OFFSET_C", judge.Offset(offset));
        values.AddListValue("RES", "OFFSET", Value(offset));
        values.AddListValue("RES", "H_BREAK", Value(c.hAngle * p.couplingSize));
        values.AddListValue("RES", "V_BREAK", Value(c.vAngle * p.couplingSize));
        values.AddListValue("RES", "BREAK_C", judge.Angle(angle));
        values.AddListValue("RES", "BREAK", Value(angle * p.couplingSize));
        values.AddListValue("RES", "N", wxString::Format("%d", i));
    }
    // A train has one set of results, so the second verdict is passed as good. Without couplings
    // nothing can be bad, and the first is good too.
    SetVerdicts(values, p, !judge.AnyBad(), true);
}

void cCenteringData::SetSoftFootValues(wxHTMLMaps& values) const
{
    const sSoftFootPayload& p = softFoot;
    values.SetValue("A_SIZE_ID", "A");
    values.SetValue("A_SIZE_VAL", Size(p.sizeA));
    values.SetValue("B_SIZE_ID", "B");
    values.SetValue("B_SIZE_VAL", Size(p.sizeB));
    values.SetValue("C_SIZE_ID", method == CENTERING_RIM_FACE ? "R" : "C");
    values.SetValue("C_SIZE_VAL", Size(p.sizeC));
    values.SetValue("D_SIZE_ID", "D");
    values.SetValue("D_SIZE_VAL", Size(p.sizeD));
    for (int f = 1; f <= 4; ++f)
    {
        // This local foot hides the record's Foot payload of the same name inside the loop. The
        // suffix is the foot number, 1 to 4, where the coupled mountings have a clock position.
        const sClockPosition& foot = p.softFeet[f - 1];
        const wxString number = wxString::Format("_%d", f);
        values.SetValue("1_M1" + number, Value(foot.m1));
        values.SetValue("1_M2" + number, Value(foot.m2));
        values.SetValue("1_A1" + number, wxString::Format("%6.1f", foot.a1));
        values.SetValue("1_A2" + number, Value(foot.a2));
    }
}

bool cCenteringData::FillReport(wxInputStream& reportTemplate, wxOutputStream& report,
                                const ExtraValues* extra) const
{
    if (!reportTemplate.IsOk() || !report.IsOk())
        return false;
    wxHTMLMaps values;
    SetHeadValues(values);
    values.SetValue("LAYOUT", GetMountingName());
    values.SetValue("METHOD", GetMethodName());
    // An unknown mounting must not reach GetSchemeName, which would give it a lug scheme. Its
    // report still runs, with the head values, the method and the layout "Invalid".
    if (mounting >= MOUNTING_FOOT && mounting <= MOUNTING_SOFT_FOOT)
        values.SetValue("SCHEME", GetSchemeName());
    switch (mounting)
    {
        case MOUNTING_FOOT:
            SetCoupledValues(values, false);
            break;
        case MOUNTING_FLANGE:
            SetCoupledValues(values, true);
            break;
        case MOUNTING_TRAIN:
            SetTrainValues(values);
            break;
        case MOUNTING_SOFT_FOOT:
            SetSoftFootValues(values);
            break;
        default:
            break;
    }
    return RunTemplate(reportTemplate, report, values, extra);
}
