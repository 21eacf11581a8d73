// A user function: an exported function of a library of the user's choosing that works out one number
// from the data of one channel, with the kind of data it wants and the names of its parameters.
//
// The argument record a user function is called with is the computation block of comp_1 (sCompBlock, packed,
// little-endian): the data pointer (8 bytes on this 64-bit platform), the argument step (double), the
// rotation frequency (double, Hz), the value count (int32), rows (int16, always 1), a reserved byte, the
// channel's state (uint8, in the place comp_1 names rangeUse), the sensor unit letter, a reserved byte, the
// domain letter ('S' spectrum, 'T' time), the window code (uint8; 0 in the time domain), the wanted unit
// letter, a reserved byte, the domain letter again, a reserved byte, the parameter count (int32) and ten
// doubles of parameters: a 44-byte header, 4 bytes more than with the 4-byte pointers of 32-bit libraries,
// every field after the pointer shifted by 4.
#pragma once

#include "platform/comp_1/comp_block.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class wxConfigBase;

using sUserFuncArg = sCompBlock;
// Reads the record, writes the result and returns true on success; called on the user-interface thread.
using UserFunction = CompFunction;

// The kinds of data a user function wants.
enum
{
    kDomainAny = 0,
    kDomainSpectrum = 1,
    kDomainTime = 2
};

struct sCompFunction
{
    // As the user typed it: a relative name lies in the program folder, a name without an extension gets
    // the platform's module extension.
    wxString DllName;
    wxString FunName;
    // Also the key by which a computed value finds its function in the list (exact comparison).
    wxString Name;
    int Domain = kDomainAny;
    UserFunction entry = nullptr;
    wxArrayString Params;

    // Loads the library (all symbols bound at once) and looks FunName up: true with the entry set. The
    // library stays loaded for the rest of the process; a failure leaves the entry as it was, the
    // loader's log message being the only notice.
    bool Load();
    // Reads DllName, FunName, Name, Domain and the parameter names (up to the first empty one) at the
    // configuration's current path, then resolves the function: the result of Load. An entry whose
    // library is missing keeps its keys, so that it is written back as it was read.
    bool LoadConfig(wxConfigBase* config);
    void Save(wxConfigBase* config) const;
};

// The position in list of the function named as f; when none is: -1 for an empty list or 0 while f is
// unresolved, else f appended and its new position.
int FindCompFunction(std::vector<sCompFunction>& list, const sCompFunction& f);

// The path Load loads DllName from.
wxString UserLibraryPath(const wxString& dllName);
