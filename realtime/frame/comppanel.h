// The "Results" page of the real-time program: the description of the last block above a grid with one
// column per measured channel (and the column "MEAN" when "Use MEAN col" is checked) for the computed
// values, which the page keeps in step with the channels of the blocks it is given.
#pragma once

#include "realtime/acquisition/adcdata.h"

#include <wx/arrstr.h>
#include <wx/panel.h>

class wxCheckBox;
class wxCurvaBase;
class wxGrid;
class wxStaticText;

class wxCompPanel : public wxPanel
{
public:
    // The charts are the main frame's spectrum, waveform and octave chart controls. "UseMeanCol" of the
    // configuration sets the check box.
    wxCompPanel(wxWindow* parent, const wxArrayString& channels, wxCurvaBase* spectrum, wxCurvaBase* waveform,
                wxCurvaBase* octave);
    // Writes "UseMeanCol".
    ~wxCompPanel() override;

    // One column per name (and "MEAN" when checked): columns are added at the end or taken from the front;
    // the cell texts stay until the next block.
    void SetColumns(const wxArrayString& channels);
    // Shows the block's description: its time, its signal kind, Length, Freq1 and rotation frequency. A
    // page that is not on the screen takes it when it is next shown (at idle time): a changed label lays
    // out the whole frame again, and the chart page on the screen with it.
    void AddBlock(const ADCData& block);
    // The description's first line, the block's date and time.
    wxString GetInfoLine() const;
    // Destroys every top-level child window titled "Trend".
    void CloseTrends();

    wxGrid* GetGrid() const { return m_grid; }
    wxCheckBox* GetMeanCheck() const { return m_mean; }
    wxString GetInfo() const;

private:
    void OnUseMean(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void ShowInfo();
    // Right-aligned, vertically centred, read-only cells in columns from .. to - 1.
    void FormatColumns(int from, int to);
    void LabelColumns(const wxArrayString& channels);

    wxStaticText* m_info = nullptr;
    wxString m_infoText;
    wxCheckBox* m_mean = nullptr;
    wxGrid* m_grid = nullptr;
    wxCurvaBase* m_spectrum;
    wxCurvaBase* m_waveform;
    wxCurvaBase* m_octave;

    wxDECLARE_EVENT_TABLE();
};
