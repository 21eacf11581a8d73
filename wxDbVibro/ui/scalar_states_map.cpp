/*
 * Reads all states once, in the constructor, and joins them in memory with their colours and
 * icons, so that later lookups need no database. Colours and icons are first collected by ID, then
 * each state row is matched against them and stored under its own ID. Find moves one cursor that
 * the getters in the header read from, so another Find between a lookup and its reads changes what
 * they return.
 */
#include "wxDbVibro/ui/scalar_states_map.h"

#include "wxDbVibro/plant/db_colors.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"

#include <map>

wxScalarStatesMap::wxScalarStatesMap(wxDb* db, int iconSize)
{
    wxDbVibroSt states(db, false);
    // The colours and icons of all states are read first, a statement each, rather than two or three
    // statements a state.
    std::map<SQLUINTEGER, SQLUINTEGER> colours;
    wxDbVibroCl& colourRows = *states.GetColors();
    if (colourRows.Query())
    {
        while (colourRows.GetNext())
            colours[colourRows.ID] = colourRows.RGB;
    }
    std::map<SQLUINTEGER, wxBitmap> icons;
    // Without an images object the icon map stays empty and the states are still built.
    if (wxDbVibroImg* images = states.GetImages())
    {
        images->ForEachWithImage(kStateIcons,
                                 [&]
                                 {
                                     if (const std::unique_ptr<wxBitmap> icon =
                                             images->GetBitmap(iconSize, iconSize))
                                         icons[images->ID] = *icon;
                                 });
    }
    if (states.Query())
    {
        while (states.GetNextRow())
        {
            const auto colour = colours.find(states.ColorID);
            // States already stored are kept; the rows after this one are not looked at.
            if (colour == colours.end())
                break;
            auto state = std::make_unique<wxScalarState>();
            state->ID = static_cast<int>(states.ID);
            state->name = states.GetShortName();
            state->longName = states.GetLongName();
            state->colour = ColourFromRgb(colour->second);
            state->iconID = static_cast<int>(states.IconID);
            const auto icon = icons.find(states.IconID);
            // Unlike a missing colour, a missing icon does not end the reading.
            if (icon != icons.end())
                state->icon = std::make_unique<wxBitmap>(icon->second);
            state->valid = states.IsValid != 0;
            m_states[state->ID] = std::move(state);
        }
    }
    // The map is unordered, so the cursor starts on some state, not necessarily the first row
    // read.
    if (!m_states.empty())
        m_cursor = m_states.begin()->second.get();
}

wxScalarStatesMap::~wxScalarStatesMap() = default;

// An unknown id leaves the cursor where it was, and the getters go on answering for the earlier
// state.
bool wxScalarStatesMap::Find(int id)
{
    const auto found = m_states.find(id);
    if (found == m_states.end())
        return false;
    m_cursor = found->second.get();
    return true;
}
