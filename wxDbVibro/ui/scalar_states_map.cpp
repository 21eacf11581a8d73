#include "wxDbVibro/ui/scalar_states_map.h"

#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"

wxScalarStatesMap::wxScalarStatesMap(wxDb* db, int iconSize)
{
    wxDbVibroSt states(db, false);
    if (states.Query())
    {
        while (states.GetNext())
        {
            auto state = std::make_unique<wxScalarState>();
            state->ID = static_cast<int>(states.ID);
            state->name = states.GetShortName();
            state->longName = states.GetLongName();
            state->colour = states.GetColour();
            state->iconID = static_cast<int>(states.IconID);
            if (states.GetImages())
                state->icon = states.GetImages()->GetBitmap(iconSize, iconSize);
            state->valid = states.IsValid != 0;
            m_states[state->ID] = std::move(state);
        }
    }
    if (!m_states.empty())
        m_cursor = m_states.begin()->second.get();
}

wxScalarStatesMap::~wxScalarStatesMap() = default;

bool wxScalarStatesMap::Find(int id)
{
    const auto found = m_states.find(id);
    if (found == m_states.end())
        return false;
    m_cursor = found->second.get();
    return true;
}
