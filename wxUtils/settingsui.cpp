/*
 * Moves the values of a property grid to and from a configuration and runs the dialog that edits
 * them. Load and Save walk the same grid in the same group and must treat each kind of property
 * alike: enumerations as numbers, floating-point values as C-notation text, the rest as the
 * property's own text. Only properties already in the grid are read, so the page is built before
 * Load. ShowDialog does not load: it shows what the grid holds.
 */
#include "wxUtils/settingsui.h"

#include "wxUtils/number_text.h"
#include "wxUtils/settingsdlg.h"

#include <wx/config.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
wxConfigBase* ConfigOrProcess(wxConfigBase* config)
{
    return config ? config : wxConfigBase::Get();
}

bool IsEnumeration(wxPGProperty* property)
{
    // True for classes derived from wxEnumProperty as well.
    return property->IsKindOf(wxCLASSINFO(wxEnumProperty));
}

long EnumerationValue(wxPGProperty* property)
{
    // Stays 0 if the value does not convert.
    long value = 0;
    property->GetValue().Convert(&value);
    return value;
}

void LoadEnumeration(wxConfigBase* config, wxPGProperty* property)
{
    long fallback = 0;
    property->GetDefaultValue().Convert(&fallback);
    const long stored = config->ReadLong(property->GetName(), fallback);
    const wxPGChoices& choices = property->GetChoices();
    // The configuration holds the value of a choice, not its position: with choices valued 10, 20
    // and 30, a stored 20 gives index 1. Choices can thus be reordered without changing stored
    // settings.
    const int index = choices.Index(static_cast<int>(stored));
    // A stored choice that is gone (a removed device, say) falls back to the first one.
    if (index != wxNOT_FOUND)
        property->SetChoiceSelection(index);
    else if (choices.GetCount() > 0)
        property->SetChoiceSelection(0);
}

bool IsNumber(wxPGProperty* property)
{
    return property->IsKindOf(wxCLASSINFO(wxFloatProperty));
}

// Numbers are stored in the C notation, so that a setting reads the same under every language; one stored
// in the locale's notation by an earlier version is read too.
void LoadNumber(wxConfigBase* config, wxPGProperty* property)
{
    // A missing entry means the default, if the property has one; a text that is present but
    // unreadable does not.
    if (!config->HasEntry(property->GetName()))
    {
        if (!property->GetDefaultValue().IsNull())
            property->SetValue(property->GetDefaultValue());
        return;
    }
    // A text that is no number leaves the property as it is.
    double value = 0;
    if (TextToNumber(config->Read(property->GetName(), wxString()), value))
        property->SetValue(value);
}

void LoadText(wxConfigBase* config, wxPGProperty* property)
{
    wxVariant fallback = property->GetDefaultValue();
    // A null default has no text form, so an empty text stands in for it.
    const wxString fallbackText = fallback.IsNull() ? wxString() : property->ValueToString(fallback);
    // A text that does not convert leaves the property as it is.
    property->SetValueFromString(config->Read(property->GetName(), fallbackText), wxPG_PROGRAMMATIC_VALUE);
}
} // namespace

wxSettingsUI::wxSettingsUI(wxWindow* parent, const wxString& title, long style)
    : m_dialog(std::make_unique<wxSettingsDlg>(parent, title, style))
{
}

// Out of line, where the dialog's type is complete; deleting the dialog saves its layout.
wxSettingsUI::~wxSettingsUI() = default;

wxPropertyGrid* wxSettingsUI::GetGrid() const
{
    return m_dialog->GetGrid();
}

wxPGProperty* wxSettingsUI::WithDefault(wxPGProperty* property)
{
    wxVariant value = property->GetValue();
    // The default is the value at this moment, so the property must carry its initial value when
    // it is passed in; Load falls back on it.
    property->SetDefaultValue(value);
    if (property->GetValue().GetType() == "bool")
        property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    return property;
}

wxPGProperty* wxSettingsUI::WithLimits(wxPGProperty* property, const wxVariant& min, const wxVariant& max)
{
    property->SetAttribute(wxPG_ATTR_MIN, min);
    property->SetAttribute(wxPG_ATTR_MAX, max);
    return WithDefault(property);
}

void wxSettingsUI::Load(wxConfigBase* config)
{
    wxConfigBase* target = ConfigOrProcess(config);
    {
        // The block restores the configuration's path before the grid is redrawn.
        const wxConfigPathChanger inGroup(target, "SettingsUI/");
        for (wxPropertyGridIterator it = GetGrid()->GetIterator(); !it.AtEnd(); ++it)
        {
            wxPGProperty* property = *it;
            if (IsEnumeration(property))
                LoadEnumeration(target, property);
            else if (IsNumber(property))
                LoadNumber(target, property);
            else
                LoadText(target, property);
        }
    }
    GetGrid()->Refresh();
}

void wxSettingsUI::Save(wxConfigBase* config)
{
    wxConfigBase* target = ConfigOrProcess(config);
    const wxConfigPathChanger inGroup(target, "SettingsUI/");
    // The iteration passes over the category captions, which have no value to store.
    for (wxPropertyGridIterator it = GetGrid()->GetIterator(); !it.AtEnd(); ++it)
    {
        wxPGProperty* property = *it;
        // FromCDouble writes 0.5 as "0.5" even where the grid shows "0,5", and LoadNumber reads
        // that back under any language.
        if (IsEnumeration(property))
            target->Write(property->GetName(), EnumerationValue(property));
        else if (IsNumber(property))
            target->Write(property->GetName(), wxString::FromCDouble(property->GetValue().GetDouble()));
        else
            target->Write(property->GetName(), property->GetValueAsString());
    }
}

int wxSettingsUI::ShowDialog(wxWindow* parent, wxConfigBase* config, const wxString& category)
{
    // The dialog outlives a single showing, so the next caller may bring another parent.
    if (parent != m_dialog->GetParent())
        m_dialog->Reparent(parent);
    wxPropertyGrid* grid = GetGrid();
    // Taken before the dialog opens, because edits go straight into the grid; without this copy a
    // cancel could not undo them.
    const wxVariant shown = grid->GetPropertyValues(wxString(), nullptr, 0);
    if (category.empty())
    {
        grid->ExpandAll();
    }
    else
    {
        // An unknown category name leaves everything collapsed.
        grid->CollapseAll();
        if (grid->GetPropertyByName(category))
            grid->Expand(category);
    }
    const int result = m_dialog->ShowModal();
    // The closed dialog is only hidden, so its grid can still be read here.
    if (result == wxID_OK)
        Save(config);
    else
        grid->SetPropertyValues(shown);
    return result;
}
