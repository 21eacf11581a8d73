// The date-and-time picker: the platform's date picker and time picker side by side (or stacked) in one
// composite control that reads, and reports its changes, as a single date-time value.
#pragma once

#include <wx/compositewin.h>
#include <wx/control.h>
#include <wx/datetime.h>

class wxDateEvent;
class wxDatePickerCtrl;
class wxTimePickerCtrl;

// The picker style bit that stacks the time part under the date part.
constexpr long wxDTP_VERTICAL = 0x100;

class wxDateTimePickerCtrlUniv : public wxCompositeWindow<wxNavigationEnabled<wxControl>>
{
public:
    // The low byte of pickerStyle is the date part's style.
    wxDateTimePickerCtrlUniv(wxWindow* parent, wxWindowID id, const wxDateTime& value = wxDefaultDateTime,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = 0, long pickerStyle = 0);

    wxDateTime GetValue() const;
    // Both parts show value; no change event is sent, and an invalid value leaves them as they are.
    void SetValue(const wxDateTime& value);
    // An invalid limit leaves that side open; the limits bound the date, never the time of day.
    void SetRange(const wxDateTime& lower, const wxDateTime& upper);

    wxDatePickerCtrl* GetDatePart() const { return m_date; }
    wxTimePickerCtrl* GetTimePart() const { return m_time; }

private:
    wxWindowList GetCompositeWindowParts() const override;
    // Both parts' change events go on to the parent as the control's own, carrying the whole moment.
    void OnPartChanged(wxDateEvent& event);

    wxDatePickerCtrl* m_date = nullptr;
    wxTimePickerCtrl* m_time = nullptr;
    long m_pickerStyle;
};
