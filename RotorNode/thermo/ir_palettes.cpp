/*
 * Turns stored palette numbers into valid indexes and translated names.
 */
#include "RotorNode/thermo/ir_palettes.h"

#include <wx/intl.h>

int IRPaletteIndex(long long stored)
{
    return stored >= 0 && stored < kIRPaletteCount ? static_cast<int>(stored) : 0;
}

wxString IRPaletteName(long long index)
{
    // wxTRANSLATE only marks the strings for the catalogue; they are looked up at each call, so
    // the name follows the language then in use.
    static const char* const names[kIRPaletteCount] = {
        wxTRANSLATE("Iron red"),    wxTRANSLATE("Blue-Red"), wxTRANSLATE("Amber"),
        wxTRANSLATE("Feather red"), wxTRANSLATE("Iron HT"),  wxTRANSLATE("Contrast"),
        wxTRANSLATE("Medical"),     wxTRANSLATE("Coldhot"),  wxTRANSLATE("White hot"),
        wxTRANSLATE("Black hot"),   wxTRANSLATE("Rainbow"),  wxTRANSLATE("Sepia")};
    return wxGetTranslation(names[IRPaletteIndex(index)]);
}
