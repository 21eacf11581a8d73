// The "Results" page of the real-time program: the description of the last block above a grid with one
// row per computed value and one column per measured channel (and the column "MEAN" when "Use MEAN col" is
// checked), which the page keeps in step with the channels of the blocks it is given. It owns the lists of
// user functions and computed values, read from the ini file when it is made and written back when it
// goes; its cells feed a trend window, and it prints its results as a protocol report.
#pragma once

#include "realtime/acquisition/adcdata.h"
#include "realtime/computed/comp_value.h"

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <map>
#include <utility>
#include <vector>

class wxCheckBox;
class wxCurvaBase;
class wxGrid;
class wxGridEvent;
class wxStaticText;
class wxTrendChart;

class wxCompPanel : public wxPanel
{
public:
    // The charts are the main frame's spectrum, waveform and octave chart controls. "UseMeanCol" of the
    // configuration sets the check box.
    wxCompPanel(wxWindow* parent, const wxArrayString& channels, wxCurvaBase* spectrum, wxCurvaBase* waveform,
                wxCurvaBase* octave);
    // Writes "UseMeanCol" and both lists.
    ~wxCompPanel() override;

    // One column per name (and "MEAN" when checked): columns are added at the end or taken from the front;
    // the cell texts stay until the next block. A changed count closes the trend window.
    void SetColumns(const wxArrayString& channels);
    // Shows the block's description (its time, its signal kind, Length, Freq1 and rotation frequency),
    // works out every computed value for every channel into the grid ("Error" in the row of one that
    // fails, its mean left as it was) and adds one point to the trend window. A page that is not on the
    // screen takes the description when it is next shown (at idle time): a changed label lays out the
    // whole frame again, and the chart page on the screen with it.
    void AddBlock(const ADCData& block);
    // The description's first line, the block's date and time.
    wxString GetInfoLine() const;
    // Destroys every top-level child window titled "Trend".
    void CloseTrends();

    // The lists the ini file's groups "Functions" and "Computed" keep, at the configuration's top.
    void LoadFunctions(wxConfigBase* config);
    void LoadComputed(wxConfigBase* config);
    void SaveFunctions(wxConfigBase* config) const;
    void SaveComputed(wxConfigBase* config) const;

    // Writes the protocol report of the results with the pictures of the charts (and of the trend, when
    // there is one) into the user's report folder ("KESTRON-Omnira" in the documents folder, else that of
    // the template "Report/wxVector_Template_prot.html" of the working folder): the file written, its
    // pictures appended to pictures; empty when the template does not open or the report cannot be made
    // (then logged). OnPrint shows it.
    wxString WriteReport(wxArrayString& pictures);

    wxGrid* GetGrid() const { return m_grid; }
    wxCheckBox* GetMeanCheck() const { return m_mean; }
    wxString GetInfo() const;
    std::vector<sCompFunction>& GetFunctions() { return m_functions; }
    std::vector<sCompValue>& GetValues() { return m_values; }
    wxTrendChart* GetTrend() const { return m_trend; }
    // The trend's plots as (row, column), in plot order.
    const std::vector<std::pair<int, int>>& GetTrendPlots() const { return m_plots; }

private:
    void OnUseMean(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnInsert(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnOpenTrend(wxCommandEvent& event);
    // A cell's double click: the value of its row for the channel of its column as a plot of the trend.
    void OnTrend(wxGridEvent& event);
    // The close the trend window passes on: the page forgets it.
    void OnTrendClosed(wxCloseEvent& event);
    void ShowInfo();
    // Right-aligned, vertically centred, read-only cells in columns from .. to - 1.
    void FormatColumns(int from, int to);
    void LabelColumns(const wxArrayString& channels);
    // Row row's label from its value and its cells emptied.
    void ResetRow(int row);
    // The computed-value dialog over value; true for OK.
    bool EditValue(sCompValue& value);
    void ForgetTrend();
    // The channel count of the grid, the mean column aside.
    int GetChannelCount() const;

    wxTrendChart* m_trend = nullptr;
    std::vector<std::pair<int, int>> m_plots;
    std::multimap<int, int> m_plotIndex;
    std::vector<sCompFunction> m_functions;
    std::vector<sCompValue> m_values;

    wxStaticText* m_info = nullptr;
    wxString m_infoText;
    wxCheckBox* m_mean = nullptr;
    wxGrid* m_grid = nullptr;
    wxCurvaBase* m_spectrum;
    wxCurvaBase* m_waveform;
    wxCurvaBase* m_octave;

    wxDECLARE_EVENT_TABLE();
};
