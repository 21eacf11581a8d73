/*
 * Fills a vector's item data from its tag's data and the archived header, and words the tool tip
 * only when asked; a tag item answers with its equipment name.
 */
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

// Kind joins two independent bits: head.kind 'S' with subtype 'E' gives 1 | 2 = 3, 'S' alone 1,
// neither 0. Only the address of tag is kept.
wxTAGItemData::wxTAGItemData(int archiveId, const wxTAGItemData& tag, const sArchivedHead& head)
    : archiveId(archiveId), tagId(tag.tagId), groupId(tag.groupId),
      kind((head.kind == 'S' ? kArchiveKindSpectrum : 0) | (head.subtype == 'E' ? kArchiveKindEnvelope : 0)),
      m_tag(&tag), m_head(head)
{
}

wxString wxTAGItemData::GetToolTip() const
{
    if (!m_tag)
        return m_equipmentName;
    return wxString::Format(_("%s, F0=%.1lf, DX=%.4lg, Len=%d, Navg=%d, Sync=%s, RealF0=%s"),
                            wxVectorData::GetQuantityName(m_head.unit, m_head.subtype), m_head.f0, m_head.dx,
                            static_cast<int>(m_head.len), static_cast<int>(m_head.navg),
                            YesNo(m_head.flags & compSyncStart), YesNo(m_head.flags & compF0Measured)) +
           " (" + wxVectorData::GetWindowName(m_head.flags & compWindowMask) + ")";
}
