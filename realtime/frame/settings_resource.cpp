/*
 * Builds the settings page as a property grid, category by category. The titles are translated for
 * display, while the second argument of a property is its fixed name, independent of the language.
 * Choices carry explicit integer values, so a default given to an enumeration is one of these
 * values and not a position in its list.
 */
#include "realtime/frame/settings_resource.h"

#include "wxDbVibro/archive/wxvector.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
// Pairs the text shown for a choice with the value it stands for; the values need be neither
// consecutive nor ordered.
struct Item
{
    const char* text;
    int value;
};

// Items of a choice, their texts translated unless raw.
wxPGChoices Choices(std::initializer_list<Item> items, bool raw = false)
{
    wxPGChoices choices;
    // wxTRANSLATE only marks a text for the catalogues; the lookup happens here, so the language
    // must be set before the page is built. Raw texts such as "1/3" skip it.
    for (const Item& item : items)
        choices.Add(raw ? wxString(item.text) : wxGetTranslation(item.text), item.value);
    return choices;
}

// "Acceleration (m/sec^2)" and its kin: the label of a unit's dB base.
wxString DecibelLabel(char unit)
{
    // The same unit code gives both parts, so the quantity and its unit in the label stay matched.
    return wxVectorData::GetQuantityName(unit, 'R') + " (" + wxVectorData::GetUnitName(unit, 'R') + ")";
}
} // namespace

wxSettingsUIResource::wxSettingsUIResource(wxWindow* parent, const wxString& title, long style)
    : wxSettingsUI(parent, title, style)
{
}

wxSettingsUIResource::~wxSettingsUIResource() = default;

void wxSettingsUIResource::BuildPage()
{
    wxPropertyGrid* grid = GetGrid();

    // A property appended after a category falls under it, so the order of these calls is also the
    // grouping on the page.
    grid->Append(new wxPropertyCategory(_("Measurement")));
    grid->Append(WithDefault(new wxBoolProperty(_("Centre waveforms"), "Centre", false)));
    wxPGChoices meanModes = Choices(
        {{wxTRANSLATE("None"), 0}, {wxTRANSLATE("Spectrum domain"), 1}, {wxTRANSLATE("Time domain"), 2}});
    grid->Append(WithDefault(new wxEnumProperty(_("Averaging mode"), "MeanMode", meanModes, 0)));
    // The initial 10 lies inside the limits of 1 to 100; at least one average is always needed.
    grid->Append(WithLimits(new wxIntProperty(_("Averaging nums"), "MeanNums", 10), 1L, 100L));
    wxPGChoices windows;
    // The codes run from 0 without gaps, so here code and position agree, and the default 3 below
    // is the fourth window of the list.
    for (int code = 0; code < wxVectorData::GetWindowCount(); ++code)
        windows.Add(wxVectorData::GetWindowName(code), code);
    grid->Append(WithDefault(new wxEnumProperty(_("Window type"), "WindowType", windows, 3)));
    // The value is the fraction's denominator: the default 3 selects "1/3", and 12 selects "1/12".
    wxPGChoices octaves = Choices({{"1/1", 1}, {"1/2", 2}, {"1/3", 3}, {"1/6", 6}, {"1/12", 12}}, true);
    grid->Append(WithDefault(new wxEnumProperty(_("Octave type"), "OctaveType", octaves, 3)));

    grid->Append(new wxPropertyCategory(_("Appearance")));
    grid->Append(WithDefault(new wxBoolProperty(_("Transparence on moving"), "TransparenceOnMove", true)));
    grid->Append(WithDefault(new wxBoolProperty(_("Transparence on focus"), "TransparenceOnFocus", false)));
    grid->Append(WithDefault(new wxBoolProperty(_("Sticky on screen borders"), "StickyOnBorders", true)));

    grid->Append(new wxPropertyCategory(_("Binary files parameters")));
    // The default -1 is the value of "ASCII", not a sign of no selection. The words are format
    // names and stay untranslated.
    wxPGChoices formats = Choices({{"ASCII", -1}, {"FLOAT", 3}, {"DOUBLE", 4}}, true);
    grid->Append(WithDefault(new wxEnumProperty(_("Data save format"), "DSKFormat", formats, -1)));

    grid->Append(new wxPropertyCategory(_("Orbit & Polar plot parameters")));
    wxPGChoices filters =
        Choices({{wxTRANSLATE("None"), 0}, {wxTRANSLATE("LowPass"), 1}, {wxTRANSLATE("BandPass"), 2}});
    grid->Append(WithDefault(new wxEnumProperty(_("Filtering"), "OrbitFilter", filters, 0)));
    // Harmonic and Q-factor both accept whole numbers from 1 to 10, so neither can be zero.
    grid->Append(WithLimits(new wxIntProperty(_("Harmonic"), "OrbitHarmonic", 1), 1L, 10L));
    grid->Append(WithLimits(new wxIntProperty(_("Q-factor"), "OrbitQfactor", 2), 1L, 10L));

    grid->Append(new wxPropertyCategory(_("dB base levels")));
    // The base is given in the unit shown in its label, and a value equal to its base stands for 0
    // dB. The three defaults differ because acceleration, velocity and displacement each have
    // their own unit.
    grid->Append(WithDefault(new wxFloatProperty(DecibelLabel('A'), "dBA_base", 0.0003)));
    grid->Append(WithDefault(new wxFloatProperty(DecibelLabel('V'), "dBV_base", 0.00005)));
    grid->Append(WithDefault(new wxFloatProperty(DecibelLabel('S'), "dBS_base", 0.000001)));
}
