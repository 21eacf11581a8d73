/*
 * Adds a group with history size and shift to the chart attribute dialog. The base constructor has
 * to run first, because its attribute sizer takes the group; the two fields are read only on OK
 * and written to the chart that GetAttr returns.
 */
#include "wxCurva/dialogs/curvastripdlg.h"

#include "wxCurva/control/curvastrip.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <limits>

namespace
{
constexpr int wxID_STRIP_LABEL = 5105;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxStripAttrDlg, wxCurvaAttrDlg)
    EVT_BUTTON(wxID_OK, wxStripAttrDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxStripAttrDlg::wxStripAttrDlg(wxWindow* parent, wxStripChart& chart, const wxString& title)
    : wxCurvaAttrDlg(parent, chart, title)
{
    // The cast is unchecked and rests on the base dialog using a static box sizer for its
    // attributes.
    auto& attributes = static_cast<wxStaticBoxSizer&>(GetAttrSizer());
    auto* strip = new wxStaticBoxSizer(wxHORIZONTAL, attributes.GetStaticBox(), _("Strip"));
    wxWindow* box = strip->GetStaticBox();
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    strip->Add(new wxStaticText(box, wxID_STRIP_LABEL, _("History")), 0, flags, 4);
    m_history = new wxTextCtrl(box, wxID_ANY, wxString::Format("%d", static_cast<int>(chart.GetHistSize())));
    strip->Add(m_history, 1, flags, 4);
    strip->Add(new wxStaticText(box, wxID_STRIP_LABEL, _("Shift")), 0, flags, 4);
    m_shift = new wxTextCtrl(box, wxID_ANY, wxString::Format("%f", chart.GetShift()));
    strip->Add(m_shift, 1, flags, 4);
    attributes.Add(strip, 1, wxEXPAND | wxALL, 4);
    // The group enlarges the contents after the base constructor has finished, so size and minimum
    // size are computed anew.
    Fit();
    GetSizer()->SetSizeHints(this);
}

wxStripChart& wxStripAttrDlg::Strip()
{
    return static_cast<wxStripChart&>(GetAttr());
}

void wxStripAttrDlg::OnOK(wxCommandEvent&)
{
    unsigned long size = 0;
    // Where long has 64 bits the number can exceed unsigned: 5000000000 is stored as 4294967295
    // instead of wrapping to 705032704.
    if (m_history->GetValue().ToULong(&size, 10))
        Strip().SetHistSize(
            static_cast<unsigned>(std::min<unsigned long>(size, std::numeric_limits<unsigned>::max())));
    double shift = 0;
    if (m_shift->GetValue().ToDouble(&shift))
        Strip().SetShift(shift);
    EndModal(wxID_OK);
}
