// An accelerator entry (modifiers, key, command, menu item) as variant data of type "wxAcceleratorEntry",
// so that a generic value holding one converts to a variant.
#pragma once

#include <wx/accel.h>
#include <wx/variant.h>

class wxAcceleratorEntryVariantData : public wxVariantData
{
public:
    explicit wxAcceleratorEntryVariantData(const wxAcceleratorEntry& value) : m_value(value) {}

    const wxAcceleratorEntry& GetValue() const { return m_value; }

    // Equal when all four fields are; data of another type is a programming error.
    bool Eq(wxVariantData& data) const override;
    wxString GetType() const override { return "wxAcceleratorEntry"; }
    wxVariantData* Clone() const override { return new wxAcceleratorEntryVariantData(m_value); }

    DECLARE_WXANY_CONVERSION()

private:
    wxAcceleratorEntry m_value;
};
