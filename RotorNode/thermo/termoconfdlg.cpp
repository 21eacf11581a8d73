/*
 * Builds the zone dialog from a row or from defaults and copies the controls back into the row on
 * OK. Three range controls depend on each other: the scale bounds the isotherm and both limit
 * controls, while Lo is the lower end of the high limits' range and Hi the upper end of the low
 * limits' range. The range handlers pass each change on to the neighbours, so the row itself is
 * untouched until OnOK reads the controls.
 */
#include "RotorNode/thermo/termoconfdlg.h"

#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/ir_palettes.h"
#include "RotorNode/thermo/termo_columns.h"
#include "RotorNode/views/rangectrl.h"

#include <wx/artprov.h>
#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// These bound the scale control for every zone, and are also the scale and the limit positions a
// new zone starts with.
constexpr double kScaleLow = -40;
constexpr double kScaleHigh = 1200;
const wxColour kRed(255, 64, 64);
const wxColour kBlue(64, 64, 255);
const wxColour kGreen(64, 255, 64);
const wxColour kYellow(255, 255, 0);

// A range control with its edits, the outer range min to max, the sub-range low to high, no event.
wxRangeCtrl* MakeRange(wxWindow* parent, int id, double min, double max, double low, double high,
                       const wxColour& below, const wxColour& band, const wxColour& above)
{
    auto* range = new wxRangeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, 0, wxRANGE_EDITS);
    range->SetRange(min, max);
    // No event may be sent here: while the constructor runs, OnScaleRange would use m_isotherm and
    // the limit controls before they exist.
    range->SetValues(low, high, false);
    range->m_format = "%.1lf";
    range->m_colourLow = below;
    range->m_colourRange = band;
    range->m_colourHigh = above;
    return range;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxTermoConfDlg, wxDialog)
    EVT_RANGE_CHANGED(ID_TERMOCONF_SCALE, wxTermoConfDlg::OnScaleRange)
    EVT_RANGE_CHANGED(ID_TERMOCONF_LOW_LIMITS, wxTermoConfDlg::OnLowLimits)
    EVT_RANGE_CHANGED(ID_TERMOCONF_HIGH_LIMITS, wxTermoConfDlg::OnHighLimits)
    EVT_BUTTON(wxID_OK, wxTermoConfDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxTermoConfDlg::wxTermoConfDlg(wxWindow* parent, wxDbMechTermoConf* zone, bool isNew)
    : wxDialog(parent, wxID_ANY, isNew ? _("New thermography zone") : _("Edit thermography zone")),
      m_zone(zone)
{
    // For a new zone none of the row's values is read below; each use is guarded by isNew.
    const wxDbMechTermoConf& z = *zone;
    const double tmin = isNew ? kScaleLow : z.Tmin;
    const double tmax = isNew ? kScaleHigh : z.Tmax;
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    // Controls inside a wxStaticBoxSizer are made children of its static box, as wxWidgets
    // recommends, rather than of the dialog.
    wxWindow* generalBox = general->GetStaticBox();
    auto* texts = new wxFlexGridSizer(2, 4, 4);
    texts->AddGrowableCol(1);
    m_location = new wxTextCtrl(generalBox, wxID_ANY, isNew ? wxString() : z.GetLocation(), wxDefaultPosition,
                                wxSize(300, -1));
    m_description = new wxTextCtrl(generalBox, wxID_ANY, isNew ? wxString() : z.GetDescription());
    texts->Add(new wxStaticText(generalBox, wxID_ANY, _("Location:")), 0, wxALIGN_CENTER_VERTICAL);
    texts->Add(m_location, 1, wxEXPAND);
    texts->Add(new wxStaticText(generalBox, wxID_ANY, _("Description:")), 0, wxALIGN_CENTER_VERTICAL);
    texts->Add(m_description, 1, wxEXPAND);
    general->Add(texts, 1, wxEXPAND | wxALL, 4);
    top->Add(general, 1, wxEXPAND | wxALL, 4);

    auto* scale = new wxStaticBoxSizer(wxVERTICAL, this, _("Temperatures and palette"));
    wxWindow* scaleBox = scale->GetStaticBox();
    auto* paletteRow = new wxBoxSizer(wxHORIZONTAL);
    m_palette = new wxBitmapComboBox(scaleBox, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                     nullptr, wxCB_READONLY);
    // Entries are appended in index order, so the position selected in the list is the palette
    // index that OnOK reads back.
    for (int i = 0; i < kIRPaletteCount; ++i)
        m_palette->Append(IRPaletteName(i), wxArtProvider::GetBitmap(
                                                wxString::Format("IDC_BMP_IR_PALETTE_%d", i), wxART_OTHER));
    m_palette->SetSelection(isNew ? 0 : IRPaletteIndex(z.palette));
    paletteRow->Add(new wxStaticText(scaleBox, wxID_ANY, _("Palette:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                    4);
    paletteRow->Add(m_palette, 1, wxEXPAND | wxALL, 4);
    paletteRow->Add(new wxStaticText(scaleBox, wxID_ANY, _("(Depends on device)")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 4);
    scale->Add(paletteRow, 0, wxEXPAND);
    m_scale = MakeRange(scaleBox, ID_TERMOCONF_SCALE, kScaleLow, kScaleHigh, tmin, tmax, kBlue, kRed, kBlue);
    scale->Add(m_scale, 0, wxEXPAND | wxALL, 4);
    auto* limits = new wxFlexGridSizer(2, 4, 4);
    limits->AddGrowableCol(0);
    limits->AddGrowableCol(1);
    // The two limit ranges overlap between Lo and Hi. With a scale of 0 to 100, Lo 20 and Hi 80,
    // the low limits move within 0 to 80 and the high ones within 20 to 100. A new zone has both
    // low limits at -40 and both high ones at 1200, so the whole scale is green.
    m_lowLimits =
        MakeRange(scaleBox, ID_TERMOCONF_LOW_LIMITS, isNew ? kScaleLow : tmin, isNew ? kScaleHigh : z.Hi,
                  isNew ? kScaleLow : z.LoLo, isNew ? kScaleLow : z.Lo, kRed, kYellow, kGreen);
    m_highLimits =
        MakeRange(scaleBox, ID_TERMOCONF_HIGH_LIMITS, isNew ? kScaleLow : z.Lo, isNew ? kScaleHigh : tmax,
                  isNew ? kScaleHigh : z.Hi, isNew ? kScaleHigh : z.HiHi, kGreen, kYellow, kRed);
    limits->Add(m_lowLimits, 1, wxEXPAND);
    limits->Add(m_highLimits, 1, wxEXPAND);
    limits->Add(new wxStaticText(scaleBox, wxID_ANY, _("Low limits")), 0, wxALIGN_CENTER);
    limits->Add(new wxStaticText(scaleBox, wxID_ANY, _("High limits")), 0, wxALIGN_CENTER);
    scale->Add(limits, 0, wxEXPAND | wxALL, 4);
    top->Add(scale, 0, wxEXPAND | wxALL, 4);

    auto* isotherm = new wxStaticBoxSizer(wxVERTICAL, this, _("Isothermic color"));
    wxWindow* isothermBox = isotherm->GetStaticBox();
    auto* isothermRow = new wxBoxSizer(wxHORIZONTAL);
    m_useIsotherm = new wxCheckBox(isothermBox, wxID_ANY, _("Use isothermic color"));
    // Any value but 0 in the row counts as on; OnOK writes back 1 or 0.
    m_useIsotherm->SetValue(!isNew && z.UseIsotermic != 0);
    m_isothermColour = new wxColourPickerCtrl(isothermBox, wxID_ANY, isNew ? *wxRED : z.GetIsotermColor());
    isothermRow->Add(m_useIsotherm, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    isothermRow->AddStretchSpacer();
    isothermRow->Add(m_isothermColour, 0, wxALL, 4);
    isotherm->Add(isothermRow, 0, wxEXPAND);
    // It needs no id of its own, since nothing follows its changes; its values are only read in
    // OnOK.
    m_isotherm = MakeRange(isothermBox, wxID_ANY, tmin, tmax, isNew ? kScaleLow : z.IsoTmin,
                           isNew ? kScaleHigh : z.IsoTmax, kBlue, kRed, kBlue);
    isotherm->Add(m_isotherm, 0, wxEXPAND | wxALL, 4);
    top->Add(isotherm, 0, wxEXPAND | wxALL, 4);

    auto* dewpoint = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Dewpoint color"));
    wxWindow* dewpointBox = dewpoint->GetStaticBox();
    m_useDewpoint = new wxCheckBox(dewpointBox, wxID_ANY, _("Use dewpoint color"));
    m_useDewpoint->SetValue(!isNew && z.UseDewpoint != 0);
    m_dewpointColour = new wxColourPickerCtrl(dewpointBox, wxID_ANY, isNew ? *wxBLUE : z.GetDewpointColor());
    dewpoint->Add(m_useDewpoint, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    dewpoint->AddStretchSpacer();
    dewpoint->Add(m_dewpointColour, 0, wxALL, 4);
    top->Add(dewpoint, 0, wxEXPAND | wxALL, 4);

    // OK reaches OnOK through the event table. Cancel is left to wxDialog, which closes the dialog
    // without writing to the row.
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
}

// Fits the three dependent controls to the new scale. The low limits take its lower end and keep
// Hi as their upper end unless the scale now ends below it; the high limits mirror this with Lo.
// For a scale cut to 0 to 100 with Lo 20 and Hi 150, the low limits get the range 0 to 100 and the
// high ones 20 to 100.
void wxTermoConfDlg::OnScaleRange(wxRangeEvent& event)
{
    const double low = event.m_low;
    const double high = event.m_high;
    m_isotherm->SetRange(low, high);
    if (m_lowLimits->m_min != low)
        m_lowLimits->SetRange(low, high < m_lowLimits->m_max ? high : m_lowLimits->m_max);
    else if (high < m_lowLimits->m_max)
        m_lowLimits->SetRange(m_lowLimits->m_min, high);
    // The same two cases mirrored: the upper end follows the scale, and the lower end rises only
    // when the scale starts above it.
    if (m_highLimits->m_max != high)
        m_highLimits->SetRange(low > m_highLimits->m_min ? low : m_highLimits->m_min, high);
    else if (low > m_highLimits->m_min)
        m_highLimits->SetRange(low, m_highLimits->m_max);
    for (wxWindow* range : {static_cast<wxWindow*>(m_isotherm), static_cast<wxWindow*>(m_lowLimits),
                            static_cast<wxWindow*>(m_highLimits)})
        range->Refresh();
}

// Lo, the upper value of the low limits, becomes the lower end of the high limits' range. Moving
// Lo from 20 to 30 makes that range start at 30. When only LoLo moved, the ends already agree and
// nothing is set or repainted.
void wxTermoConfDlg::OnLowLimits(wxRangeEvent& event)
{
    if (m_highLimits->m_min != event.m_high)
    {
        m_highLimits->SetRange(event.m_high, m_highLimits->m_max);
        m_highLimits->Refresh();
    }
}

// The counterpart for Hi: it becomes the upper end of the low limits' range, and a change of HiHi
// alone has no effect there.
void wxTermoConfDlg::OnHighLimits(wxRangeEvent& event)
{
    if (m_lowLimits->m_max != event.m_low)
    {
        m_lowLimits->SetRange(m_lowLimits->m_min, event.m_low);
        m_lowLimits->Refresh();
    }
}

// The event is not skipped, so this replaces wxDialog's own OK handling. The row is written
// through the pointer given to the constructor, which must therefore stay valid as long as the
// dialog is open.
void wxTermoConfDlg::OnOK(wxCommandEvent&)
{
    wxDbMechTermoConf& z = *m_zone;
    z.SetLocation(m_location->GetValue());
    z.SetDescription(m_description->GetValue());
    z.palette = static_cast<SQLUINTEGER>(IRPaletteIndex(m_palette->GetSelection()));
    z.Tmin = m_scale->m_low;
    z.Tmax = m_scale->m_high;
    z.LoLo = m_lowLimits->m_low;
    z.Lo = m_lowLimits->m_high;
    z.Hi = m_highLimits->m_low;
    z.HiHi = m_highLimits->m_high;
    z.UseIsotermic = m_useIsotherm->GetValue() ? 1 : 0;
    // The band and the colours are written even when their box is unticked, so a later edit of the
    // zone shows them again.
    z.IsoTmin = m_isotherm->m_low;
    z.IsoTmax = m_isotherm->m_high;
    z.IsotermColor = PackColour(m_isothermColour->GetColour());
    z.UseDewpoint = m_useDewpoint->GetValue() ? 1 : 0;
    z.DewpointColor = PackColour(m_dewpointColour->GetColour());
    // EndModal requires that the dialog was opened with ShowModal, which then returns wxID_OK to
    // the caller.
    EndModal(wxID_OK);
}
