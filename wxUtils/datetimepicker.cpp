/*
 * Builds both pickers as children of one control and stores no moment itself: reads combine what
 * the parts show, and writes go to both. A change in either part climbs to this control, which
 * rewrites the event before its parent gets it.
 */
#include "wxUtils/datetimepicker.h"

#include "wxUtils/datetimepicker_value.h"

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/timectrl.h>

wxDateTimePickerCtrlUniv::wxDateTimePickerCtrlUniv(wxWindow* parent, wxWindowID id, const wxDateTime& value,
                                                   const wxPoint& pos, const wxSize& size, long style,
                                                   long pickerStyle)
    : m_pickerStyle(pickerStyle)
{
    Create(parent, id, pos, size, style, wxDefaultValidator, wxControlNameStr);
    // The mask keeps wxDTP_VERTICAL (0x100) from the date part: a pickerStyle of 0x102 passes 2
    // and stacks the parts.
    m_date = new wxDatePickerCtrl(this, wxID_ANY, value, wxDefaultPosition, wxDefaultSize,
                                  m_pickerStyle & 0xFF, wxDefaultValidator, "datectrl");
    m_time = new wxTimePickerCtrl(this, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "timectrl");

    auto* sizer = new wxBoxSizer((m_pickerStyle & wxDTP_VERTICAL) ? wxVERTICAL : wxHORIZONTAL);
    sizer->Add(m_date, 1, wxEXPAND | wxALL, 0);
    sizer->Add(m_time, 1, wxEXPAND | wxALL, 0);
    SetSizerAndFit(sizer);

    Bind(wxEVT_DATE_CHANGED, &wxDateTimePickerCtrlUniv::OnPartChanged, this);
    Bind(wxEVT_TIME_CHANGED, &wxDateTimePickerCtrlUniv::OnPartChanged, this);
}

void wxDateTimePickerCtrlUniv::SetValue(const wxDateTime& value)
{
    if (!value.IsValid())
        return;
    m_date->SetValue(value);
    m_time->SetValue(value);
}

wxDateTime wxDateTimePickerCtrlUniv::GetValue() const
{
    return CombineDateAndTime(m_date->GetValue(), m_time->GetValue());
}

void wxDateTimePickerCtrlUniv::SetRange(const wxDateTime& lower, const wxDateTime& upper)
{
    m_date->SetRange(DateRangeBound(lower, false), DateRangeBound(upper, true));
}

wxWindowList wxDateTimePickerCtrlUniv::GetCompositeWindowParts() const
{
    wxWindowList parts;
    // The parts are null until the constructor makes them, so a call during Create gets an empty
    // list.
    if (m_date)
        parts.push_back(m_date);
    if (m_time)
        parts.push_back(m_time);
    return parts;
}

void wxDateTimePickerCtrlUniv::OnPartChanged(wxDateEvent& event)
{
    // The part that fired knows only its half, so the whole value replaces it. The id and object
    // let handlers match this control, and Skip sends the event on.
    event.SetDate(GetValue());
    event.SetId(GetId());
    event.SetEventObject(this);
    event.Skip();
}
