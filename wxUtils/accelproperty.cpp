#include "wxUtils/accelproperty.h"

#include "wxUtils/accelkeydlg.h"

#include <wx/accel.h>
#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxAccelProperty, wxLongStringProperty, TextCtrlAndButton)

    wxAccelProperty::wxAccelProperty(const wxString& label, const wxString& name, const wxString& value)
    : wxLongStringProperty(label, name, value)
{
    // The text cannot be typed; the button stays active so that the key can be captured.
    SetFlag(wxPG_PROP_READONLY);
    SetFlag(wxPG_PROP_ACTIVE_BTN);
}

wxString wxAccelProperty::ValueToString(wxVariant& value, int) const
{
    return value.IsNull() ? wxString() : value.GetString();
}

bool wxAccelProperty::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    const wxString previous = variant.IsNull() ? wxString() : variant.GetString();
    variant = text;
    // An empty text is a cleared hot key and stays cleared; any other text must be an accelerator.
    wxAcceleratorEntry entry;
    return text != previous && (text.empty() || entry.FromString(text));
}

bool wxAccelProperty::DisplayEditorDialog(wxPropertyGrid* pg, wxVariant& value)
{
    wxAccelKeyDlg dialog(pg, ValueToString(value), GetLabel());
    if (!wxPropertyGrid::IsSmallScreen())
        dialog.Move(pg->GetGoodEditorDialogPosition(this, dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    value = dialog.GetKeyText();
    return true;
}
