// The machine's context menu: the vectors of its points, kind by kind.

#include "RotorNode/machine/rotornode.h"

#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_mechanism.h"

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
    const struct
    {
        wxString label;
        SQLUINTEGER sMechPoint::*tag;
    } kinds[] = {{_("Show spectrum"), &sMechPoint::spTagId},
                 {_("Show envelope spectrum"), &sMechPoint::espTagId},
                 {_("Show waveform"), &sMechPoint::trTagId},
                 {_("Show envelope waveform"), &sMechPoint::etrTagId}};
    bool separated = false;
    for (const auto& kind : kinds)
    {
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
    wxDbVibroAv archive(m_db, false);
    wxTagVectFrame* frame = ShowPointVectors(parent ? wxGetTopLevelParent(parent) : nullptr, this, &archive,
                                             static_cast<int>(m_vectorMenuTags[item]), wxDefaultDateTime);
    if (frame)
        frame->Show();
}
