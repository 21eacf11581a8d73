// Top-level frames that hold one chart window: the base forwards to its window, the cursor-chart frame
// keeps its position in the configuration together with the window's settings.
#pragma once

#include "wxCurva/windows/advframe.h"
#include "wxCurva/windows/chartbasewind.h"

class wxCurvaBase;
class wxCurvaChart;
class wxCurvaChartEx;

class wxCurvaBaseFrame : public wxAdvFrame
{
public:
    // chart is for the derived frame, which hands it to the window it makes.
    wxCurvaBaseFrame(wxWindow* parent, wxCurvaBase* chart, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_FRAME_STYLE);

    wxCurvaBase& Chart() { return m_window->Chart(); }
    wxGrid& Grid() { return m_window->Grid(); }
    wxSplitterWindow& Splitter() { return m_window->Splitter(); }
    wxCurvaBaseWindow& Window() { return *m_window; }

    virtual void SynchronizeAll();
    // The settings group is path, or the frame's title when path is empty, below the configuration's
    // current path, which is the same again afterwards whatever the group's name holds.
    virtual bool Load(const wxString& path) = 0;
    virtual bool Save(const wxString& path) = 0;

protected:
    // What the chart frames share: the window's settings, then "Position" ("x,y,width,height",
    // "0,0,500,300" when missing); saving writes "Position" unless the frame is iconised (the stored one
    // stays), then the window's settings.
    bool LoadFrame(const wxString& path);
    bool SaveFrame(const wxString& path);

    wxCurvaBaseWindow* m_window = nullptr;
};

class wxCurvaFrame : public wxCurvaBaseFrame
{
public:
    // Without a chart the window makes an empty one.
    wxCurvaFrame(wxWindow* parent, wxCurvaChartEx* chart, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_FRAME_STYLE);

    wxCurvaChart& Chart();

    // The window's settings, then "Position" ("x,y,width,height", "0,0,500,300" when missing).
    bool Load(const wxString& path) override;
    // "Position" unless the frame is iconised (the stored one stays), then the window's settings.
    bool Save(const wxString& path) override;
};
