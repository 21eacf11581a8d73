/*
 * Builds the translated category names on first use and hands out one shared array by reference,
 * along with the dialog icon made from a bitmap resource.
 */
#include "wxMsrConfig/doc_categories.h"

#include "wxUtils/resource_bitmap.h"

#include <wx/artprov.h>
#include <wx/intl.h>

const wxArrayString& GetDocCategories()
{
    static wxArrayString names;
    // A rebuild also changes the array that earlier callers still refer to.
    if (names.empty() || names[0] != wxGetTranslation("All"))
    {
        names.clear();
        for (const char* name : {"All", "General", "Design", "Service", "Maintenance", "Upgrading"})
            names.Add(wxGetTranslation(name));
    }
    return names;
}

wxIcon GetDocIcon()
{
    wxIcon icon;
    icon.CopyFromBitmap(GetResourceBitmap("IDC_BMP_PREVIEW", wxART_FIND));
    return icon;
}
