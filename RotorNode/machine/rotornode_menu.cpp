// The machine's context menu: the archive of its vectors, the vectors of its points kind by kind, and their
// trends.

#include "RotorNode/machine/rotornode.h"

#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/menu.h>

#include <algorithm>

namespace
{
// The first id of the vector items; the host forwards node commands up to this one.
constexpr int kFirstVectorItem = 10020;
constexpr int kLastVectorItem = 10100;
// The archive frame of the machine's vectors.
constexpr int kVectorsArchive = 10007;

bool KeepsVectors(const sMechPoint& point)
{
    return point.spTagId != 0 || point.espTagId != 0 || point.trTagId != 0 || point.etrTagId != 0;
}
} // namespace

bool wxRotorNode::BuildContextMenu(wxMenu* menu)
{
    m_vectorMenuTags.clear();
    if (!menu || !m_machine)
        return false;
    m_firstTrendItem = 0;
    const struct
    {
        wxString label;
        SQLUINTEGER sMechPoint::*tag;
    } kinds[] = {{_("Show spectrum"), &sMechPoint::spTagId},
                 {_("Show envelope spectrum"), &sMechPoint::espTagId},
                 {_("Show waveform"), &sMechPoint::trTagId},
                 {_("Show envelope waveform"), &sMechPoint::etrTagId},
                 {_("Trend"), &sMechPoint::tagId}};
    bool separated = false;
    const std::vector<sMechPoint>& points = m_machine->GetPoints();
    if (std::any_of(points.begin(), points.end(), KeepsVectors))
    {
        menu->AppendSeparator();
        menu->Append(kVectorsArchive, _("Vectors archive"));
        separated = true;
    }
    for (const auto& kind : kinds)
    {
        if (kind.tag == &sMechPoint::tagId)
            m_firstTrendItem = m_vectorMenuTags.size();
        auto submenu = std::make_unique<wxMenu>();
        for (const sMechPoint& point : m_machine->GetPoints())
        {
            const int id = kFirstVectorItem + static_cast<int>(m_vectorMenuTags.size());
            if (point.*kind.tag == 0 || id > kLastVectorItem)
                continue;
            submenu->Append(id, point.name);
            m_vectorMenuTags.push_back(point.*kind.tag);
        }
        if (submenu->GetMenuItemCount() == 0)
            continue;
        if (!separated)
        {
            menu->AppendSeparator();
            separated = true;
        }
        menu->AppendSubMenu(submenu.release(), kind.label);
    }
    return separated;
}

void wxRotorNode::OnContextMenuCommand(wxWindow* parent, int id)
{
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    if (id == kVectorsArchive && m_machine && m_db)
    {
        auto* frame = new wxMainFrame(top, _("Vectors archive") + ". " + GetShortName(), m_db, 0,
                                      static_cast<int>(m_machine->ID));
        frame->Show();
        return;
    }
    const int item = id - kFirstVectorItem;
    if (item < 0 || item >= static_cast<int>(m_vectorMenuTags.size()) || !m_db)
        return;
    const int tag = static_cast<int>(m_vectorMenuTags[item]);
    if (static_cast<size_t>(item) >= m_firstTrendItem)
    {
        wxDbVibroTg tags(m_db, false);
        if (wxTrendChartFrame* trend = ShowPointTrend(top, this, tags, tag))
            trend->Show();
        return;
    }
    wxDbVibroAv archive(m_db, false);
    wxTagVectFrame* frame = ShowPointVectors(top, this, &archive, tag, wxDefaultDateTime);
    if (frame)
        frame->Show();
}
