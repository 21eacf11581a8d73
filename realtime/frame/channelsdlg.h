// The channel choice of the analysis commands: one channel ("Data channel"), or an input channel X and an
// output channel Y, picked from the names of a chart's plots; the index chosen is the plot index.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxChoice;

class wxChannelsDlg : public wxDialog
{
public:
    wxChannelsDlg(wxWindow* parent, const wxArrayString& names, bool one);

    // The plot index of the first choice (X, or the one channel) and of the second (Y; X's for one channel).
    int GetX() const;
    int GetY() const;
    wxChoice* GetChoiceX() const { return m_x; }
    wxChoice* GetChoiceY() const { return m_y; }

private:
    wxChoice* m_x = nullptr;
    wxChoice* m_y = nullptr;
};
