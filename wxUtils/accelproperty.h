// The hot-key property of settings pages: its value is an accelerator text ("Ctrl+Delete", empty for no hot
// key), set only by pressing the key in the capture dialog behind its button.
#pragma once

#include <wx/propgrid/props.h>

class wxAccelProperty : public wxLongStringProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxAccelProperty)
public:
    wxAccelProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                    const wxString& value = wxString());

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* pg, wxVariant& value) override;
};
