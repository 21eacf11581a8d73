// The drop target of the routes list: machines dragged from a tree, as their IDs joined by ",", are
// added to the route of the row they are dropped on.
#pragma once

#include <wx/dnd.h>

#include <vector>

class wxDbConfigFrame;

// The pieces of text between "," that read as decimal integers, in order; the others are skipped.
std::vector<int> ParseMachineIds(const wxString& text);

class wxDnDText : public wxTextDropTarget
{
public:
    explicit wxDnDText(wxDbConfigFrame* frame) : m_frame(frame) {}

    // x and y in the list's row area. The result of adding the last ID; false off the rows or without IDs.
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    wxDbConfigFrame* m_frame;
};
