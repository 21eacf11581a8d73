// The font of a tree row's label, which needs the display's fonts.
#include "wxDbVibro/tree/db_treetable.h"

#include <wx/font.h>
#include <wx/settings.h>

wxFont wxDbVibroTr::GetFont() const
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxString description = wxString(Font, wxConvLibc);
    if (!description.empty())
    {
        const wxFont stored(description);
        if (stored.IsOk())
            font = stored;
    }
    return font;
}
