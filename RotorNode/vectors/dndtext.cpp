/*
 * Passes ids dropped as text to the panel, which is asked for room before the text is parsed.
 */
#include "RotorNode/vectors/dndtext.h"

#include "RotorNode/vectors/dropped_ids.h"

#include "RotorNode/vectors/multivectpanel.h"

bool wxDnDText::OnDropText(wxCoord, wxCoord, const wxString& text)
{
    if (!m_panel->CanAddVectors())
        return false;
    const wxVector<int> ids = ParseDroppedIds(text);
    return !ids.empty() && m_panel->LoadVectors(ids);
}
