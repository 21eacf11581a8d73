// Value types of measurement-set records: the .dsk codes with more names read, and 15 for computed values.
#pragma once

#include <wx/string.h>

constexpr int DLMS_COMP = 15;

// Bytes of a value of the type; 0 for COMP and for codes that name no type.
int DLMS_TypeSize(int type);
// The name written for the type; empty for codes that name no type.
wxString DLMS_TypeName(int type);
// The code of a name ("INT16" reads as SHORT), compared exactly; -1 for any other text.
int DLMS_ParseType(const wxString& name);
