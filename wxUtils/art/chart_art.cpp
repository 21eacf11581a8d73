#include "wxUtils/art/chart_art.h"

#include "wxCurva/objects/curvaresource.h"
#include "wxUtils/art/art_pictures.h"

#include <wx/artprov.h>

void HandArtToCharts()
{
    for (const wxString& name : GetArtPictureNames())
    {
        if (IsArtCursorName(name))
            wxCurvaResources::AddCursor(name, wxCursor(MakeArtCursorImage(name)));
        else if (name.StartsWith("IDC_ICO"))
            wxCurvaResources::AddIcon(name, wxArtProvider::GetIcon(name, wxART_FRAME_ICON, wxSize(32, 32)));
        else
            wxCurvaResources::AddBitmap(name, wxArtProvider::GetBitmap(name, wxART_MENU, wxSize(16, 16)));
    }
}
