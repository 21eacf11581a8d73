// File masks as the camera's own system matches them: in any case ("*.jpg" finds "IMG_0001.JPG").
#pragma once

#include <wx/string.h>

// mask with each letter outside a bracket expression made a bracket of its two cases ("*.[jJ][pP][gG]"),
// for the file dialog, which matches case-sensitively here.
wxString AnyCaseMask(const wxString& mask);
