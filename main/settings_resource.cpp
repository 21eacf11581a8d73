/*
 * Builds the settings page as a property grid and switches off the technology tabs that no
 * installed device supports. BuildPage has to run first, because EnableTechnologyTabs and
 * GetSetting find the properties by the names it gives them. Those names are fixed English
 * strings, apart from the translated labels, and the technology table must use the same ones. A
 * device counts as installed when its row is in the database and its plug-in file exists; the
 * device lists and the tabs share this test.
 */
#include "main/settings_resource.h"

#include "platform/odbc/parameters.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/accelproperty.h"
#include "wxUtils/program_folder.h"

#include <wx/artprov.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
// The program's own art client.
const wxArtClient kArtClient = wxART_MAKE_CLIENT_ID_FROM_STR("wxART_OTHER_C");

// Leaves devices before the first row of the type, so the caller steps with GetNext. The fields
// are cleared first because callers reuse one object for several types.
bool QueryType(wxDbDeviceM& devices, int type)
{
    devices.ClearMemberVars();
    devices.SetWhereClause("Type=?", wxDbParams().AddLong(type));
    return devices.Query();
}

// Works on the row devices currently stands on, so GetNext must have succeeded. An empty path is
// refused before the disk is asked.
bool PluginExists(const wxDbDeviceM& devices)
{
    const wxString path = GetProgramModulePath(devices.GetPluginFileName());
    return !path.empty() && wxFileExists(path);
}

// The value of a choice is the size itself, not its index: "24x24" has the value 24. This is why
// the properties using the list can give 16 as their default.
wxPGChoices SizeChoices()
{
    wxPGChoices choices;
    for (int size : {16, 24, 32})
    {
        choices.Add(wxString::Format("%dx%d", size, size), size);
        // The choice just added is the last one, so its index is the count less one.
        choices.Item(choices.GetCount() - 1)
            .SetBitmap(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, kArtClient, wxSize(size, size)));
    }
    return choices;
}

// The action serves twice, as the property's name and, translated, as its label. Changing its text
// therefore also changes the name the setting is found by.
struct HotKey
{
    const char* action;
    const char* key;
};

const HotKey kHotKeys[] = {{"Acceleration", "A"},
                           {"Velocity", "V"},
                           {"Displacement", "S"},
                           {"Prev Fault Frequency", "Shift+["},
                           {"Check Fault Frequencies", "Shift+/"},
                           {"Next Fault Frequency", "Shift+]"},
                           {"Show the first period", "Shift+1"},
                           {"Show from start", "Shift+S"},
                           {"Hide all Fault Frequencies", "Shift+Delete"},
                           {"Check Peaks", "Ctrl+/"},
                           {"Auto Peaks On", "Ctrl+."},
                           {"Auto Peaks Off", "Ctrl+,"},
                           {"Auto Peaks +", "Ctrl+="},
                           {"Auto Peaks -", "Ctrl+-"},
                           {"Hide all Peaks", "Ctrl+Delete"},
                           {"Cursor to prev peak", "Alt+["},
                           {"Cursor to nearest peak", "Alt+="},
                           {"Cursor to next peak", "Alt+]"},
                           {"Harmonic and Side band series", "Alt+/"},
                           {"Remove all Cursors", "Alt+Delete"}};

// Ties a device type to the name of the tab property it governs. The name can differ from the
// label: type 0 governs "Vibration", which the page shows as Routes.
struct Technology
{
    int type;
    const char* key;
};

// The "Others" tab has no entry here, so a lack of devices never switches it off.
const Technology kTechnologies[] = {
    {0, "Vibration"}, {1, "Balancing"}, {2, "Alignment"}, {3, "Thermography"}, {4, "Offroute"}};
} // namespace

wxSettingsUIResource::wxSettingsUIResource(wxWindow* parent, const wxString& title, long style, wxDb* db)
    : wxSettingsUI(parent, title, style), m_db(db)
{
}

wxSettingsUIResource::~wxSettingsUIResource() = default;

// In each property the first text is the translated label and the second the name for lookup. A
// new setting needs a name that is unique in the grid.
void wxSettingsUIResource::BuildPage()
{
    wxPropertyGrid* grid = GetGrid();
    grid->SetMarginColour(*wxWHITE);
    grid->SetCaptionBackgroundColour(*wxWHITE);
    grid->SetCellBackgroundColour(*wxWHITE);
    grid->SetCaptionTextColour(wxColour(65, 64, 63));
    grid->SetCellTextColour(wxColour(65, 64, 63));
    grid->SetLineColour(wxColour(212, 208, 200));

    grid->Append(new wxPropertyCategory(_("Devices")));
    {
        wxDbDeviceM devices(m_db, false);
        const struct
        {
            const char* key;
            const char* label;
            // The same type numbers as in the technology table, so a list here and the tab of its
            // technology depend on the same devices.
            int type;
        } deviceSettings[] = {{"Default collector", wxTRANSLATE("Default collector"), 0},
                              {"Default alignment", wxTRANSLATE("Default alignment device"), 2},
                              {"Default IR", wxTRANSLATE("Default InfraRed device"), 3}};
        for (const auto& setting : deviceSettings)
        {
            wxPGChoices choices;
            // If the query fails the list stays empty, but the property is still added, so a
            // lookup by name finds it.
            if (QueryType(devices, setting.type))
            {
                while (devices.GetNext())
                {
                    if (PluginExists(devices))
                        choices.Add(devices.GetLongName(), static_cast<int>(devices.ID));
                }
            }
            grid->Append(
                WithDefault(new wxEnumProperty(wxGetTranslation(setting.label), setting.key, choices, 0)));
        }
    }

    wxPGChoices sizes = SizeChoices();
    grid->Append(new wxPropertyCategory(_("Appearance")));
    wxPGChoices ribbon;
    ribbon.Add(_("MS Windows"), 0);
    ribbon.Add(_("AUI style"), 1);
    grid->Append(WithDefault(new wxEnumProperty(_("Ribbon bar style (*)"), "Ribbon bar style", ribbon, 0)));
    grid->Append(WithDefault(new wxBoolProperty(_("Tool button text (*)"), "Tools text show", true)));
    grid->Append(WithDefault(new wxEnumProperty(_("Tools icon size (*)"), "Tools icon size", sizes, 16)));
    grid->Append(WithDefault(new wxEnumProperty(_("Tree icon size (*)"), "Tree icon size", sizes, 16)));
    // The limits are longs here and doubles for the float properties below, matching the kind of
    // value each property holds.
    grid->Append(
        WithLimits(new wxUIntProperty(_("Indicator opaque (0-100%)"), "Indicator opaque", 100), 0L, 100L));
    grid->Append(WithDefault(new wxBoolProperty(_("Transparence on moving"), "TransparenceOnMove", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Transparence on focus"), "TransparenceOnFocus", false)));
    grid->Append(WithDefault(new wxBoolProperty(_("Sticky on screen borders"), "StickyOnBorders", true)));

    grid->Append(new wxPropertyCategory(_("Technology Tabs")));
    grid->Append(WithDefault(new wxEnumProperty(_("Tabs icon size"), "Tabs icon size", sizes, 16)));
    grid->Append(WithDefault(new wxBoolProperty(_("Routes"), "Vibration", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Off-route"), "Offroute", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Balancing"), "Balancing", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Alignment"), "Alignment", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Thermography"), "Thermography", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Others"), "Others", true)));

    wxPGProperty* charts = grid->Append(new wxPropertyCategory(_("Charts")));
    grid->Append(WithDefault(new wxBoolProperty(_("Chart autoscaling"), "Chart autoscaling", true)));
    grid->Append(WithLimits(new wxUIntProperty(_("Max peaks count"), "Max peaks count", 40), 1L, 100L));
    grid->Append(
        WithLimits(new wxFloatProperty(_("Min peaks value of RMS"), "Min peaks value", 0.01), 0.001, 0.1));
    grid->Append(
        WithDefault(new wxBoolProperty(_("Auto peaks identifying"), "Auto peaks identifying", false)));
    grid->Append(
        WithLimits(new wxFloatProperty(_("Auto peaks width"), "Auto peaks width", 0.005), 0.0001, 0.025));
    wxPGChoices peaks;
    peaks.Add(_("None"), 0);
    peaks.Add(_("Frequency"), 1);
    peaks.Add(_("Amplitude"), 2);
    // The value 3 is 1 for frequency plus 2 for amplitude, and it is also the default.
    peaks.Add(_("Frequency") + "+" + _("Amplitude"), 3);
    grid->Append(WithDefault(new wxEnumProperty(_("Peaks format"), "Peaks format", peaks, 3)));

    // Nested under the Charts category through the pointer kept above; the hot keys are then
    // nested under this one.
    wxPGProperty* hotKeys = grid->AppendIn(charts, new wxPropertyCategory(_("Chart Hot keys")));
    for (const HotKey& hotKey : kHotKeys)
        grid->AppendIn(hotKeys, WithDefault(new wxAccelProperty(wxGetTranslation(hotKey.action),
                                                                hotKey.action, hotKey.key)));
}

// Stops at the first device whose plug-in file exists. A failed query gives false, just as a type
// without devices does.
bool wxSettingsUIResource::HasDeviceOfType(wxDbDeviceM& devices, int type)
{
    if (!QueryType(devices, type))
        return false;
    while (devices.GetNext())
    {
        if (PluginExists(devices))
            return true;
    }
    return false;
}

// Only switches tabs off: a technology that has a device keeps the value and state its property
// already had. If no device of type 3 has its plug-in file, "Thermography" becomes false and can't
// be edited.
void wxSettingsUIResource::EnableTechnologyTabs(wxDb* db)
{
    wxDbDeviceM devices(db, false);
    wxPropertyGrid* grid = GetGrid();
    for (const Technology& technology : kTechnologies)
    {
        if (HasDeviceOfType(devices, technology.type))
            continue;
        grid->SetPropertyValue(technology.key, false);
        grid->EnableProperty(technology.key, false);
    }
    // Runs once after the loop, even when no tab was changed.
    Save();
}

// An unknown key gives a null variant, so the caller can tell it from a stored value. For an
// enumeration the result is the choice's value, such as 24 for an icon size, and not its label.
wxVariant wxSettingsUIResource::GetSetting(const wxString& key) const
{
    wxPGProperty* property = GetGrid()->GetPropertyByName(key);
    return property ? property->GetValue() : wxVariant();
}
