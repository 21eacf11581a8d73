/*
 * Connects accelerator entries to wxAny's conversion and compares two of them field by field.
 */
#include "wxUtils/accelvariant.h"

IMPLEMENT_TRIVIAL_WXANY_CONVERSION(wxAcceleratorEntry, wxAcceleratorEntryVariantData)

bool wxAcceleratorEntryVariantData::Eq(wxVariantData& data) const
{
    wxASSERT_MSG(GetType() == data.GetType(), "GetType() == data.GetType()");
    // The assert can be compiled out, and the cast below needs matching types.
    if (GetType() != data.GetType())
        return false;
    const wxAcceleratorEntry& other = static_cast<wxAcceleratorEntryVariantData&>(data).m_value;
    // The entry's own comparison leaves out the menu item.
    return m_value == other && m_value.GetMenuItem() == other.GetMenuItem();
}
