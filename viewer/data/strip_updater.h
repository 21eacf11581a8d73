// The updater of strip mode: once a period one point per plot of every attached strip window, at the
// computer's time, with the state of each value.
#pragma once

#include "viewer/data/updater.h"

#include <wx/string.h>

#include <vector>

class wxStripUpdater : public wxCurvaBaseUpdater
{
public:
    wxStripUpdater(const wxString& dsn, const wxString& user, const wxString& password);

    // Also gives a strip window the provider's state map.
    bool Attach(wxCurvaBaseWindow* window) override;
    // A window gets its point only when the read of every one of its plots succeeded.
    void Notify() override;

private:
    // The tick's values and states, sized to the largest plot count met.
    std::vector<double> m_values;
    std::vector<int> m_states;
};
