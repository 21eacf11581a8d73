// The window a host places wherever it shows a chart: the chart above its plot grid in a splitter, and the
// chart's command set (scales, axes, plots, texts, copying, saving the picture, page setup, preview,
// printing, the library's About box). Every command is virtual, so host windows can replace any of them.
#pragma once

#include <wx/accel.h>
#include <wx/cmndata.h>
#include <wx/window.h>

#include <memory>

class wxCurvaBase;
class wxCurvaGrid;
class wxCurvaSplitter;
class wxGrid;
class wxSplitterEvent;
class wxSplitterWindow;

// Commands of the chart window; the Y axis, plot and text commands take the index as an offset.
enum
{
    wxID_CURVA_CURSOR_MOVED = 8999,
    wxID_CURVA_DOUBLE_CLICK = 9000,
    wxID_CURVA_SCALE = 9001,
    wxID_CURVA_COPY = 9003,
    wxID_CURVA_SAVE = 9004,
    wxID_CURVA_RESET_SCALES = 9005,
    wxID_CURVA_RESET_SCALE_Y = 9006,
    wxID_CURVA_UNIFY_SCALES = 9007,
    wxID_CURVA_PAGE = 9008,
    wxID_CURVA_PREVIEW = 9009,
    wxID_CURVA_PRINT = 9010,
    wxID_CURVA_ZOOM_MODE = 9011,
    wxID_CURVA_CURSOR_BLOCK = 9013,
    wxID_CURVA_SETUP = 9016,
    wxID_CURVA_ADD_TEXT = 9017,
    wxID_CURVA_ABOUT = 9018,
    wxID_CURVA_SHOW_GRID_X = 9019,
    wxID_CURVA_SHOW_LINE_X = 9020,
    wxID_CURVA_AXIS_X = 9021,
    wxID_CURVA_RESET_AXIS_X = 9022,
    wxID_CURVA_SHOW_GRID_Y = 9099,
    wxID_CURVA_SHOW_LINE_Y = 9199,
    wxID_CURVA_AXIS_Y = 9299,
    wxID_CURVA_RESET_AXIS_Y = 9399,
    wxID_CURVA_PLOT_SETUP = 9499,
    wxID_CURVA_TEXT_SETUP = 9599,
    wxID_CURVA_PEN_CHANGED = 6000
};
// Y axes 0 to 9, plots and texts 0 to 99 have commands of their own.
constexpr int kCurvaAxisCommands = 10;
constexpr int kCurvaItemCommands = 100;
// The mark in a text's alignment word of a comment the user added.
constexpr int wxCURVA_USER_COMMENT = 0x10000;

class wxCurvaBaseWindow : public wxWindow
{
public:
    // chart (may be null: the derived window makes one) becomes a child of the splitter.
    wxCurvaBaseWindow(wxWindow* parent, wxCurvaBase* chart, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~wxCurvaBaseWindow() override;

    wxCurvaBase& Chart() { return *m_chart; }
    wxGrid& Grid();
    wxSplitterWindow& Splitter();

    // The grid height that shows every row without a vertical scroll bar.
    virtual int GetOptimalGridHeight();
    // Applies only when height + 20 is below the window's height and height is not above the optimal one.
    virtual void SetGridHeight(int height);
    // Rebuilds the grid from the chart and fits its height; hosts call it after changing plots or axes.
    virtual void SynchronizeAll();
    virtual void DoSave();
    virtual void DoSetup();
    virtual void DoAddText();
    virtual void DoResetScales();
    // axis -1: every Y axis.
    virtual void DoResetScaleY(int axis);
    virtual void DoResetScaleX();
    virtual void DoUnifyScales();
    virtual void DoCopy();
    virtual void DoPageSetup();
    virtual void DoPreview();
    virtual void DoPrint();
    virtual bool Save() = 0;
    virtual bool Load() = 0;

    // Writes the chart's picture at its own size to path: the type by the path's extension in any case
    // (".png", ".jpg" or ".jpeg", ".bmp"), else by the chosen filter (0 PNG, 1 JPEG, 2 BMP), whose extension
    // is then appended. false when the picture cannot be made or written.
    bool SavePicture(const wxString& path, int filter);

    wxPageSetupDialogData& PageSetupData() { return *m_pageSetup; }
    wxPrintData& PrintData() { return *m_printData; }

protected:
    virtual void OnScale(wxCommandEvent& event);
    virtual void OnShowGridY(wxCommandEvent& event);
    virtual void OnShowLineY(wxCommandEvent& event);
    virtual void OnResetAxisY(wxCommandEvent& event);
    virtual void OnAxisY(wxCommandEvent& event);
    virtual void OnShowGridX(wxCommandEvent& event);
    virtual void OnShowLineX(wxCommandEvent& event);
    virtual void OnResetAxisX(wxCommandEvent& event);
    virtual void OnAxisX(wxCommandEvent& event);
    virtual void OnPlotSetup(wxCommandEvent& event);
    virtual void OnPenAttrChange(wxCommandEvent& event);
    virtual void OnTextSetup(wxCommandEvent& event);
    virtual void OnCopy(wxCommandEvent& event);
    virtual void OnSave(wxCommandEvent& event);
    virtual void OnResetScales(wxCommandEvent& event);
    virtual void OnResetScaleY(wxCommandEvent& event);
    virtual void OnUnifyScales(wxCommandEvent& event);
    virtual void OnPage(wxCommandEvent& event);
    virtual void OnPreview(wxCommandEvent& event);
    virtual void OnPrint(wxCommandEvent& event);
    virtual void OnZoomMode(wxCommandEvent& event);
    virtual void OnSetup(wxCommandEvent& event);
    virtual void OnAddText(wxCommandEvent& event);
    virtual void OnAbout(wxCommandEvent& event);

    void OnSplitChange(wxSplitterEvent& event);

    // The Y axis markers toggled together: all hidden when any was shown, else all shown.
    void ToggleLines(int axis);

    // What the windows over this one share. "SashPosition" (the grid pane's height) and the chart's
    // settings at the configuration's current path; false without a configuration.
    bool SaveWindow();
    bool LoadWindow();
    // The axis end the range editor sent (command 9002): applied, the chart redrawn and the scale handler
    // told. The editor's value is freed whatever the axis.
    void ApplyAxisEnd(wxCommandEvent& event);
    // The splitter takes the client area, and the grid pane keeps its height.
    void FitSplitter();

    wxCurvaBase* m_chart;
    wxCurvaGrid* m_grid = nullptr;
    wxCurvaSplitter* m_splitter;

private:
    std::unique_ptr<wxPageSetupDialogData> m_pageSetup;
    std::unique_ptr<wxPrintData> m_printData;

    // Its entries name the virtual handlers, which a call through them reaches as overridden.
    wxDECLARE_EVENT_TABLE();
};
