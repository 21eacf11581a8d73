/*
 * Turns text dropped on the routes list into machines on a route: OnDropText finds the row under
 * the pointer, then passes each ID from ParseMachineIds to the frame together with that row.
 */
#include "main/dnd_text.h"

#include "main/dbconfigframe.h"

#include <wx/listctrl.h>
#include <wx/tokenzr.h>

#include <climits>

std::vector<int> ParseMachineIds(const wxString& text)
{
    std::vector<int> ids;
    wxStringTokenizer pieces(text, ",", wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens())
    {
        long id = 0;
        // A long can be wider than an int, hence the range check before the cast. "12,x,,7" gives
        // 12 and 7.
        if (pieces.GetNextToken().ToLong(&id, 10) && id >= INT_MIN && id <= INT_MAX)
            ids.push_back(static_cast<int>(id));
    }
    return ids;
}

bool wxDnDText::OnDropText(wxCoord x, wxCoord y, const wxString& text)
{
    int flags = 0;
    const long row = m_frame->GetRoutesList()->HitTest(wxPoint(x, y), flags);
    if (row == wxNOT_FOUND)
        return false;
    bool added = false;
    for (int id : ParseMachineIds(text))
        added = m_frame->DoAdd_DelMechRoute(id, static_cast<int>(row), true);
    return added;
}
