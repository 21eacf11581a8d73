// The updater of archive mode: a chart window's archived values are loaded when it is attached, and once
// a period the rows stored since are merged into its plots.
#pragma once

#include "viewer/data/updater.h"

#include <wx/datetime.h>
#include <wx/string.h>

class wxCurvaDataProvider;
class wxCurvaPlotAttr;

class wxCurvaUpdater : public wxCurvaBaseUpdater
{
public:
    wxCurvaUpdater(const wxString& dsn, const wxString& user, const wxString& password);

    // Gives a chart window the state map and loads every plot's rows of the range, with a progress
    // dialog.
    bool Attach(wxCurvaBaseWindow* window) override;
    void Notify() override;
    // A new range: every attached window loaded anew from row 0. false when the range did not change or
    // no window is attached.
    virtual bool Reload(const wxDateTime& start, const wxDateTime& end);

private:
    wxCurvaDataProvider* Provider() const;
    // Every plot of the window read anew within the range.
    void LoadWindow(wxCurvaBaseWindow* window);
};

// The rows read after the ones a plot holds, merged in time order (a row of an earlier time than the
// plot's last goes before it). values holds (value, state) per time.
void MergeArchiveRows(wxCurvaPlotAttr& plot, const std::vector<double>& values,
                      const std::vector<double>& times);
