// The map of states that views draw from: name, colour, icon and valid flag by state ID.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <unordered_map>

class wxDb;

struct wxScalarState
{
    int ID = 0;
    wxString name;
    wxString longName;
    wxColour colour;
    int iconID = 0;
    // Null without an images table or a decodable icon.
    std::unique_ptr<wxBitmap> icon;
    bool valid = false;
};

class wxScalarStatesMap
{
public:
    // Reads every state of scalarstates, up to the first whose colour row is missing.
    wxScalarStatesMap(wxDb* db, int iconSize);
    ~wxScalarStatesMap();
    wxScalarStatesMap(const wxScalarStatesMap&) = delete;
    wxScalarStatesMap& operator=(const wxScalarStatesMap&) = delete;

    // Places the cursor on state id; whether it exists.
    bool Find(int id);
    // The state under the cursor; null on an empty map.
    const wxScalarState* Current() const { return m_cursor; }
    // Colour and LongName of the state under the cursor; black and empty on an empty map.
    wxColour GetColour() const { return m_cursor ? m_cursor->colour : *wxBLACK; }
    wxString GetName() const { return m_cursor ? m_cursor->longName : wxString(); }
    size_t size() const { return m_states.size(); }

private:
    std::unordered_map<int, std::unique_ptr<wxScalarState>> m_states;
    const wxScalarState* m_cursor = nullptr;
};
