#include "RotorNode/views/pointvectors.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/intl.h>

#include <vector>

namespace
{
// The point whose spectrum, envelope spectrum, waveform or envelope waveform tag is tag, in that order of
// search; null when none is.
const sMechPoint* PointOfVectorTag(const std::vector<sMechPoint>& points, int tag)
{
    const auto tagOf = [](const sMechPoint& p, int kind) {
        return kind == 0 ? p.spTagId : kind == 1 ? p.espTagId : kind == 2 ? p.trTagId : p.etrTagId;
    };
    for (int kind = 0; kind < 4; ++kind)
    {
        for (const sMechPoint& point : points)
        {
            if (tag > 0 && tagOf(point, kind) == static_cast<SQLUINTEGER>(tag))
                return &point;
        }
    }
    return nullptr;
}

// The fault set of a point's extra rotation factor: gear mesh, blade pass or one of the user's own.
wxString FaultMarkType(const wxString& optionName)
{
    if (optionName == _("Gear mesh"))
        return "GMF";
    if (optionName == _("Vane pass"))
        return "BPF";
    return "CUST";
}
} // namespace

wxTagVectFrame* ShowPointVectors(wxWindow* parent, wxTreeNodeBase* node, wxDbVibroAv* archive, int tag,
                                 const wxDateTime& time)
{
    if (!node || !archive)
        return nullptr;
    auto* machine = reinterpret_cast<wxDbMechanism*>(const_cast<wchar_t*>(node->GetValue("TablePtr")));
    if (!machine)
        return nullptr;
    if (time.IsValid())
        archive->SetWhereClause("TAGID = ? AND Time = ?",
                                wxDbParams().AddLong(tag).AddText(time.Format("%Y-%m-%d %H:%M:%S")));
    else
    {
        archive->SetWhereClause("TAGID = ?", wxDbParams().AddLong(tag));
        archive->SetOrderByClause("Time DESC");
    }
    if (!archive->Query() || !archive->GetNext())
        return nullptr;
    const sMechPoint* point = PointOfVectorTag(machine->GetPoints(), tag);
    if (!point)
        return nullptr;
    const wxString title = wxString::Format("%s (%s) / %s (%s)", node->GetShortName(), machine->GetTextID(),
                                            point->name, point->textId);
    auto* frame = new wxTagVectFrame(archive, parent, title);
    wxMultiVectPanel* panel = frame->GetPanel();
    if (!panel)
        return nullptr;
    if (point->bearId != 0)
        panel->AddBearingMarks(static_cast<int>(point->bearId));
    if (point->optFactor > 0)
        panel->AddFaultSet(point->optFactor * point->rotFactor, FaultMarkType(point->optName));
    return frame;
}
