// The trend window: a frame with a notebook of chart pages, fed one point per block by the results page or
// filled from a stored file, one page per stream of a set or one page of the channels picked from a .dsk
// file. It saves its selected page as a .dsk file or all its pages as a .dskz set, and one made with a file
// opens further files in new windows. Its position, size and page settings live in group "TrendChart".
#pragma once

#include "signal/vdata.h"

#include <wx/frame.h>

#include <memory>
#include <vector>

class DLMS_BaseImpl;
class DLMS_StreamBase;
class DLMS_TagBase;
class DL_PluginImpl;
class wxConfigBase;
class wxCurvaBase;
class wxCurvaWindow;
class wxMemoryOutputStream;
class wxNotebook;

class wxTrendChart : public wxFrame
{
public:
    // file: the file the window shows, empty for the results page's window, which has no Open tool.
    wxTrendChart(wxWindow* parent, const wxString& title, const wxString& file);
    // Saves the position, the size and every page's settings.
    ~wxTrendChart() override;

    // A page titled title with Y axis 0 and the label text 1, its settings loaded from config's current
    // group; the page count.
    int AddPage(const wxString& title, wxConfigBase* config);
    // An empty plot of the tag's name, unit, form and description on the first Y axis of its unit (a new one,
    // loaded from "AxesY/<n>", for a new unit), its settings from "Plots/<n>" of config's current group; the
    // page's plot count.
    int AddPlot(size_t page, const DLMS_TagBase& tag, wxConfigBase* config);
    // Copies of the series as the page's plots (they may come from a plug-in unloaded afterwards), the X axis
    // named after the argument; nothing when the count differs from the page's plots.
    void SetWaveforms(size_t page, const std::vector<vData>& series, const DLMS_TagBase& argument);
    void ClearPlots(size_t page);
    // One point per plot of page 0 (nothing when count differs from its plots); an x at or beyond the X
    // axis maximum moves the range forward to the next multiple of 5 above x, its width kept.
    void AddPoint(double x, const double* values, int count);

    // Asks for a file and opens it in a new trend window.
    static bool OpenDataFile(wxWindow* parent);
    // The file at path ("dsk" exactly: the .dsk reader, otherwise the set plug-in) in a new trend window
    // shown; false, with "Open file \"%s\" Error!" logged, when nothing was read.
    static bool OpenFile(wxWindow* parent, const wxString& path);
    bool LoadMeasurementSet(DLMS_BaseImpl& plugin);
    bool LoadDataFile(DL_PluginImpl& plugin);

    // The selected page as a .dsk file when the extension is exactly "dsk", else all pages as a .dskz set,
    // in the format of "DSKFormat"; false, with "Save file \"%s\" Error!" logged, when it is not written.
    bool SaveTo(const wxString& path);
    bool SaveJson(DLMS_BaseImpl& plugin, const wxString& path, int format);
    // Only the rows between the X axis limits; time stamps (a series without a step) as channel 0, hidden.
    bool SaveDat(const wxString& path, int format);
    // The chart's argument (a tag of its own, DOUBLE, for time stamps), its visible plots and its labels;
    // the record count.
    int ChartToStream(DLMS_StreamBase& stream, wxCurvaBase& chart, wxMemoryOutputStream& out, int format);

    size_t GetPageCount() const { return m_pages.size(); }
    wxCurvaWindow* GetPage(size_t page) const { return m_pages[page]; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    bool IsSaveEnabled() const;

private:
    // The file at path through the plug-in, read by load into a new window, shown when it read something.
    template <class Owner>
    static bool OpenIn(wxWindow* parent, const wxString& path, std::unique_ptr<Owner> plugin,
                       bool (wxTrendChart::*load)(Owner&));
    void LoadState();
    void SaveState();
    void EnableSave(bool enable);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxNotebook* m_notebook = nullptr;
    std::vector<wxCurvaWindow*> m_pages;

    wxDECLARE_EVENT_TABLE();
};

// "DL_Dsk" for "dsk": the base name of the data-file plug-in of a kind of file.
wxString DataPluginForKind(const wxString& kind);
// "DLMS_Pack": the base name of the measurement-set plug-in.
wxString MeasurementSetPluginName();
