// The archive chart window of the viewer: the library's chart window with the state of each plot under the
// cursor in its grid.
#pragma once

#include "wxCurva/windows/curvawindow.h"

class wxCurvaChartEx;
class wxScalarStatesMap;

class wxDbChartWindow : public wxCurvaWindow
{
public:
    // Without a chart the window makes an empty one.
    wxDbChartWindow(wxWindow* parent, wxCurvaChartEx* chart, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // The map belongs to the data provider; null shows no states.
    void SetStatesMap(wxScalarStatesMap* states) { m_states = states; }
    wxScalarStatesMap* GetStatesMap() const { return m_states; }

    // The factory's creator, as wxDbStripWindow's.
    static wxWindow* Create(wxWindow* parent, const wxString& name, long style);

protected:
    // After the library's handler: each plot's state at the cursor (the row at or below the cursor for
    // plots of style 3, else the nearest) into the grid; a plot without data or states empties its cell,
    // a state the map does not know leaves it.
    void OnCursor(wxCommandEvent& event) override;

private:
    wxScalarStatesMap* m_states = nullptr;
};
