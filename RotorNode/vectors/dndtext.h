// The drop target of a vector chart: archive vector ids dropped as text ("12,15,") load into the panel.
#pragma once

#include <wx/dnd.h>

class wxMultiVectPanel;

class wxDnDText : public wxTextDropTarget
{
public:
    // The panel stays the window's owner's; the drop target lives with the chart window it is given to.
    explicit wxDnDText(wxMultiVectPanel* panel) : m_panel(panel) {}

    // Refused while the panel takes no more vectors; otherwise the ids of the text are loaded, and the
    // result is whether that added a vector.
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    wxMultiVectPanel* m_panel;
};
