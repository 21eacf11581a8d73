// The properties dialog of one marker of the thermogram viewer: its name, emissivity, colour and comment.
#pragma once

#include "RotorNode/thermo/ir_marker.h"

#include <wx/dialog.h>

class wxColourPickerCtrl;
class wxSpinCtrl;
class wxTextCtrl;

class wxTermoPointDlg : public wxDialog
{
public:
    wxTermoPointDlg(wxWindow* parent, const sIRMarker& marker, const wxPoint& position);

    // The edited copy, after OK; geometry and statistics as they were given.
    const sIRMarker& Marker() const { return m_marker; }

    // OK: the name, comment, emissivity and colour into the copy.
    bool TransferDataFromWindow() override;

private:
    sIRMarker m_marker;
    wxTextCtrl* m_name;
    wxTextCtrl* m_comment;
    wxSpinCtrl* m_emission;
    wxColourPickerCtrl* m_colour;
};
