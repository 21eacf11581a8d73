// What the document list and its properties dialog share: the categories documents are filed under and
// the dialogs' icon.
#pragma once

#include <wx/arrstr.h>
#include <wx/icon.h>

// Six names: "All" (the list's filter entry only) and the categories 1 to 5, in the catalogue's language;
// translated again when the catalogue's word for "All" changed since the last call.
const wxArrayString& GetDocCategories();

// The icon of both dialogs, from the bitmap resource IDC_BMP_PREVIEW.
wxIcon GetDocIcon();
