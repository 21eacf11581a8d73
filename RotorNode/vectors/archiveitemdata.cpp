#include "RotorNode/vectors/archiveitemdata.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/intl.h>

namespace
{
wxString YesNo(bool yes)
{
    return yes ? _("Yes") : _("No");
}
} // namespace

wxTAGItemData::wxTAGItemData(int archiveId, const wxTAGItemData& tag, const sCompBlock& head)
    : archiveId(archiveId), tagId(tag.tagId), groupId(tag.groupId),
      kind((head.kind == 'S' ? kArchiveKindSpectrum : 0) | (head.subtype == 'E' ? kArchiveKindEnvelope : 0)),
      m_tag(&tag), m_f0(head.F0), m_dx(head.DX), m_len(head.Len), m_navg(head.Navg), m_unit(head.unit),
      m_subtype(head.subtype), m_flags(head.flags)
{
}

wxString wxTAGItemData::GetToolTip() const
{
    if (!m_tag)
        return m_equipmentName;
    return wxString::Format(_("%s, F0=%.1lf, DX=%.4lg, Len=%d, Navg=%d, Sync=%s, RealF0=%s"),
                            wxVectorData::GetQuantityName(m_unit, m_subtype), m_f0, m_dx,
                            static_cast<int>(m_len), static_cast<int>(m_navg), YesNo(m_flags & compSyncStart),
                            YesNo(m_flags & compF0Measured)) +
           " (" + wxVectorData::GetWindowName(m_flags & compWindowMask) + ")";
}
