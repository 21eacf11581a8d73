// The updater of the chart viewer: a timer that pushes the provider's values into the chart windows
// attached to it. It owns the provider; all work runs on the user-interface thread.
#pragma once

#include <wx/timer.h>

#include <memory>
#include <unordered_set>

class wxBaseDataProvider;
class wxCurvaBaseWindow;

class wxCurvaBaseUpdater : public wxTimer
{
public:
    // Takes the provider over.
    explicit wxCurvaBaseUpdater(std::unique_ptr<wxBaseDataProvider> provider);
    ~wxCurvaBaseUpdater() override;

    // A provider exists and is ok.
    virtual bool IsOk() const;
    // false for a null window or one attached already; moves the plots' descriptions from grid column 6
    // to column 7, where the database windows show them.
    virtual bool Attach(wxCurvaBaseWindow* window);
    // true when the window was attached.
    virtual bool Detach(wxCurvaBaseWindow* window);
    // A repeating timer of the provider's period; false when not ok.
    virtual bool Start();
    // One tick now.
    virtual bool Update();

    wxBaseDataProvider* GetProvider() const { return m_provider.get(); }
    bool IsAttached(wxCurvaBaseWindow* window) const { return m_windows.count(window) != 0; }

protected:
    // The command the updaters send a window after new data reached its plots.
    static constexpr int kDataChanged = 6021;
    // Sends kDataChanged to the window; whether a handler took it.
    static bool SendDataChanged(wxCurvaBaseWindow* window);

    std::unique_ptr<wxBaseDataProvider> m_provider;
    std::unordered_set<wxCurvaBaseWindow*> m_windows;
};
