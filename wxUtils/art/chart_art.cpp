/*
 * Registers three functions that turn a name into a cursor, icon or bitmap, or into an empty
 * object for a name of another kind. Cursors are drawn directly; the other two go through
 * wxArtProvider and so need the program's provider on its stack when asked.
 */
#include "wxUtils/art/chart_art.h"

#include "wxCurva/objects/curvaresource.h"
#include "wxUtils/art/art_pictures.h"

#include <wx/artprov.h>

namespace
{
// Whether name is one of the program's pictures other than a cursor, an icon when icon is true.
bool IsPictureOfKind(const wxString& name, bool icon)
{
    // IDC_ICO_CHART gets past this test only with icon true, IDC_BMP_PRINT only with icon false.
    if (IsArtCursorName(name) || name.StartsWith("IDC_ICO") != icon)
        return false;
    for (const wxString& picture : GetArtPictureNames())
    {
        if (picture == name)
            return true;
    }
    return false;
}
} // namespace

void HandArtToCharts()
{
    wxCurvaImageSource source;
    source.cursor = [](const wxString& name)
    { return IsArtCursorName(name) ? wxCursor(MakeArtCursorImage(name)) : wxCursor(); };
    source.icon = [](const wxString& name)
    {
        return IsPictureOfKind(name, true) ? wxArtProvider::GetIcon(name, wxART_FRAME_ICON, wxSize(32, 32))
                                           : wxIcon();
    };
    source.bitmap = [](const wxString& name)
    {
        return IsPictureOfKind(name, false) ? wxArtProvider::GetBitmap(name, wxART_MENU, wxSize(16, 16))
                                            : wxBitmap();
    };
    wxCurvaResources::SetSource(source);
}
