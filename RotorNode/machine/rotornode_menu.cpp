// The machine's context menu: the vectors of its points, kind by kind, and their trends.

#include "RotorNode/machine/rotornode.h"

#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/menu.h>

namespace
{
// The first id of the vector items; the host forwards node commands up to this one.
constexpr int kFirstVectorItem = 10020;
constexpr int kLastVectorItem = 10100;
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
    const int item = id - kFirstVectorItem;
    if (item < 0 || item >= static_cast<int>(m_vectorMenuTags.size()) || !m_db)
        return;
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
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
