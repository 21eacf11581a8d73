// The texts of a computed parameter as another client may have stored them, three lines of one input: a
// Formula read and written again reads back the same, a Path gives a point index, a point list gives only
// whole numbers, and a display Format reaches printf only when the check lets it.

#include "RotorNode/views/computation_text.h"
#include "wxCurva/objects/curvaformat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString input = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const wxString formula = input.BeforeFirst('\n');
    const wxString path = input.AfterFirst('\n').BeforeFirst('\n');
    const wxString format = input.AfterFirst('\n').AfterFirst('\n');

    sComputation computation;
    if (ParseFormula(formula, computation))
    {
        sComputation again;
        if (!ParseFormula(FormatFormula(computation), again) || again.values != computation.values ||
            again.kind != computation.kind || again.quantity != computation.quantity)
            __builtin_trap();
    }
    if (PathPoint(path) < 0)
        __builtin_trap();
    PathPoints(path);
    wxString plain;
    if (CheckNumberFormat(format, false, plain))
        wxString::Format(plain, 1.5);
    return 0;
}
