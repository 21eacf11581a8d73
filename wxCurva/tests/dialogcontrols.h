// Driving the controls of a dialog as the user would: the control's state, then its command event from
// the control up; and reading what lists and boxes show.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

inline wxChoice* ChoiceOf(wxWindow& dialog, int id)
{
    return dynamic_cast<wxChoice*>(dialog.FindWindow(id));
}

inline std::vector<wxString> Items(wxWindow& dialog, int id)
{
    std::vector<wxString> items;
    if (wxChoice* choice = ChoiceOf(dialog, id))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            items.push_back(choice->GetString(i));
    return items;
}

inline void Choose(wxWindow& dialog, int id, int item)
{
    wxChoice* choice = ChoiceOf(dialog, id);
    ASSERT_NE(nullptr, choice) << id;
    ASSERT_LT(item, static_cast<int>(choice->GetCount())) << id;
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(item);
    event.SetString(choice->GetString(item));
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

inline void Tick(wxWindow& dialog, int id, bool ticked)
{
    auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    ASSERT_NE(nullptr, check) << id;
    check->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(ticked ? 1 : 0);
    event.SetEventObject(check);
    check->GetEventHandler()->ProcessEvent(event);
}

// SetValue sends the text event, as typing does.
inline void Type(wxWindow& dialog, int id, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(nullptr, field) << id;
    field->SetValue(text);
}

inline wxString Value(wxWindow& dialog, int id)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    return field ? field->GetValue() : wxString("<none>");
}

inline bool Enabled(wxWindow& dialog, int id)
{
    wxWindow* window = dialog.FindWindow(id);
    return window && window->IsEnabled();
}
