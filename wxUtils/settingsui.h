// A program's settings page: its typed properties shown in the settings dialog and kept in group
// "SettingsUI" of a configuration, one entry per property named like the property; and the reader of one
// stored entry for modules that have no page.
#pragma once

#include <wx/string.h>
#include <wx/variant.h>

#include <memory>

class wxConfigBase;
class wxPGProperty;
class wxPropertyGrid;
class wxSettingsDlg;
class wxWindow;

class wxSettingsUI
{
public:
    wxSettingsUI(wxWindow* parent, const wxString& title, long style);
    virtual ~wxSettingsUI();
    wxSettingsUI(const wxSettingsUI&) = delete;
    wxSettingsUI& operator=(const wxSettingsUI&) = delete;

    // Appends the page's categories and properties (each with its "DefaultValue") to the dialog's grid.
    virtual void BuildPage() = 0;
    // A null configuration means the process-wide one.
    virtual void Load(wxConfigBase* config = nullptr);
    virtual void Save(wxConfigBase* config = nullptr);

    // Shows the page modally with only category expanded (every category when it is empty) and returns the
    // modal result; OK saves every value into config, anything else puts back the values shown before.
    int ShowDialog(wxWindow* parent, wxConfigBase* config, const wxString& category);

    // The stored text of entry name as a string variant; a null variant when it is missing or empty.
    static wxVariant GetValue(const wxString& name, wxConfigBase* config = nullptr);
    // The stored value of entry name as a number or a flag; defaultValue when it is missing, empty or not
    // one.
    static long GetLong(const wxString& name, long defaultValue, wxConfigBase* config = nullptr);
    static bool GetBool(const wxString& name, bool defaultValue, wxConfigBase* config = nullptr);
    // Stored numbers are in the C notation; one written in the user's notation is read as well.
    static double GetDouble(const wxString& name, double defaultValue, wxConfigBase* config = nullptr);

protected:
    wxSettingsDlg* GetDialog() const { return m_dialog.get(); }
    wxPropertyGrid* GetGrid() const;

    // The property with its value as its "DefaultValue" (a check box for a flag), for BuildPage to append.
    static wxPGProperty* WithDefault(wxPGProperty* property);
    // The same with the "Min" and "Max" attributes.
    static wxPGProperty* WithLimits(wxPGProperty* property, const wxVariant& min, const wxVariant& max);

private:
    std::unique_ptr<wxSettingsDlg> m_dialog;
};
