/*
 * Turns the record's kind into a translated name and resets a record by assigning a fresh one that
 * keeps only sourceFile.
 */
#include "RotorNode/records/balancing_data.h"

#include <wx/intl.h>

wxString sBalancingData::GetKindName() const
{
    switch (kind)
    {
        case BALANCING_GENERAL:
            return _("General Balancing");
        case BALANCING_ICM:
            return _("ICM");
        default:
            return _("Invalid");
    }
}

void sBalancingData::Clear()
{
    sBalancingData empty;
    empty.sourceFile = sourceFile;
    *this = empty;
}
