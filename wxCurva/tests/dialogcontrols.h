// The controls of a chart dialog driven and read by id, as the user's input would reach them: the control's
// state first, then its command event from the control up.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

inline void Choose(wxDialog* dialog, int id, int item)
{
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id));
    ASSERT_NE(nullptr, choice) << id;
    ASSERT_LT(item, static_cast<int>(choice->GetCount())) << id;
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(item);
    event.SetString(choice->GetString(item));
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

inline void Type(wxDialog* dialog, int id, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(nullptr, field) << id;
    field->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT, id);
    event.SetString(text);
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
}

// Every keystroke is an entry of its own: the text as it grows, one event each.
inline void TypeKeys(wxDialog* dialog, int id, const wxString& text)
{
    for (size_t n = 1; n <= text.length(); ++n)
        Type(dialog, id, text.Left(n));
}

inline void Tick(wxDialog* dialog, int id, bool ticked)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(nullptr, box) << id;
    box->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(ticked ? 1 : 0);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

inline int Selection(wxDialog* dialog, int id)
{
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id));
    return choice ? choice->GetSelection() : -100;
}

inline wxString Value(wxDialog* dialog, int id)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    return field ? field->GetValue() : wxString("<none>");
}

inline bool Ticked(wxDialog* dialog, int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    return box && box->GetValue();
}

inline bool Enabled(wxDialog* dialog, int id)
{
    wxWindow* window = dialog->FindWindow(id);
    return window && window->IsEnabled();
}

inline bool Editable(wxDialog* dialog, int id)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    return field && field->IsEditable();
}
