// The multi-vector chart panel: archived spectra or waveforms drawn as the plots of one chart, in
// acceleration, velocity or displacement and in decibels, with fault-frequency sets, bearing defect
// frequencies, peaks, harmonic and side-band series, cursor read-outs and the tool row above the chart.
// Every operation runs on the user-interface thread.
#pragma once

#include "RotorNode/vectors/fault_sets.h"
#include "RotorNode/vectors/peak_search.h"
#include "wxDbVibro/archive/wxvector.h"

#include <wx/panel.h>
#include <wx/vector.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxConfigBase;
class wxCurvaPlotEx;
class wxCurvaWindow;
class wxDataViewChartEx;
class wxDb;
class wxDbVibroDb;
class wxMultiVectFrame;
class wxContextMenuEvent;
class wxControlWithItems;
class wxGridEvent;
class wxMenu;
class wxSpinCtrl;
class wxSpinEvent;
struct PlotMarkBase;

// Ids of the panel's windows and tools.
enum
{
    ID_VECTOR_DECIBEL = 4001,
    ID_VECTOR_UNIT_A = 4002,
    ID_VECTOR_UNIT_V = 4003,
    ID_VECTOR_UNIT_S = 4004,
    ID_VECTOR_KEY_A = 4052,
    ID_VECTOR_KEY_V = 4053,
    ID_VECTOR_KEY_S = 4054,
    ID_VECTOR_INSTANCE = 4099,
    ID_VECTOR_PROPERTIES = 4102,
    ID_VECTOR_COMPUTING = 4103,
    ID_VECTOR_POLAR = 4200,
    ID_VECTOR_CORRELATION = 4201,
    ID_VECTOR_CEPSTRUM = 4202,
    ID_VECTOR_ORBIT = 4203,
    ID_VECTOR_CROSS_CORRELATION = 4204,
    ID_VECTOR_FREQUENCY_RESPONSE = 4205,
    ID_VECTOR_SPECTRUM = 4206,
    ID_VECTOR_FULL_SPECTRUM = 4207,
    ID_VECTOR_PREV_FAULT = 4400,
    ID_VECTOR_NEXT_FAULT = 4401,
    ID_VECTOR_HIDE_FAULTS = 4402,
    ID_VECTOR_CHECK_FAULTS = 4403,
    ID_VECTOR_ADD_BEARING = 4404,
    ID_VECTOR_SHOW_PANE = 5001,
    ID_VECTOR_SAVE = 5003,
    ID_VECTOR_REMOVE_CURSORS = 5119,
    ID_VECTOR_FIRST_PERIOD = 5137,
    ID_VECTOR_FROM_START = 5138,
    ID_VECTOR_PANE = 5146,
    ID_VECTOR_TOOLS = 5149,
    ID_VECTOR_HIDE_PEAKS = 5402,
    ID_VECTOR_CHECK_PEAKS = 5403,
    ID_VECTOR_AUTO_PEAKS = 5404,
    ID_VECTOR_AUTO_PEAKS_ON = 5405,
    ID_VECTOR_AUTO_PEAKS_OFF = 5406,
    ID_VECTOR_AUTO_PEAKS_MORE = 5407,
    ID_VECTOR_AUTO_PEAKS_FEWER = 5408,
    ID_VECTOR_PREV_PEAK = 5500,
    ID_VECTOR_NEAREST_PEAK = 5501,
    ID_VECTOR_NEXT_PEAK = 5502,
    ID_VECTOR_SERIES = 5503,
    ID_VECTOR_SERIES_LIST = 5504,
    ID_VECTOR_CHART_SETTINGS = 10999
};

// Chart object ids: fault set k has its label and lines at k + 1, the cursor of plot i its mark and text
// at i + 100, the start line's read-out 500, harmonic series k its marks and text at 1000 + k; peak marks
// have id 0.
constexpr int kCursorTextId = 100;
constexpr int kStartLineTextId = 500;
constexpr int kSeriesId = 1000;

class wxMultiVectPanel : public wxPanel
{
public:
    // title becomes the chart title; db may be null (no loading by id, no decibel reference, no computing).
    wxMultiVectPanel(wxWindow* parent, const wxString& title, wxDb* db,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~wxMultiVectPanel() override;

    // The chart's settings under "OffRtChart" + the first vector's kind; the base prefers no unit (0).
    virtual char LoadSettings(const wxString& unused);
    // The chart (without its marker lines) and the tool states under "OffRtChart" + kind; false without a
    // configuration or a vector.
    virtual bool SaveSettings(const wxString& unused);
    // A rotation frequency the user changed; the change stays in memory here.
    virtual void SetF0(double f0);
    // Whether a drop of further vectors is taken: not while the panel holds a simultaneous set.
    virtual bool CanAddVectors();
    // The archived vectors of ids, each titled with its equipment's LongName; true when one was added.
    virtual bool LoadVectors(const wxVector<int>& ids);
    // Every plot's data anew from its vector in unit (decibels with a reference), the dependent texts, the
    // peaks and series, the Y range and its constraints, and a redraw.
    virtual void RefreshPlots(char unit, bool decibel, bool rescale);

    // A copy of v as a new plot; false while a simultaneous set is held, or when v differs from the first
    // vector in kind or subtype. The plot's data come with the next RefreshPlots.
    bool AddVector(const wxVectorData& v);
    // A simultaneous set (the channels of one measurement) into an empty panel: false unless the list holds
    // two or more; a set of waveforms takes no further vectors.
    bool AddVectors(const std::vector<wxVectorData>& list);
    // Y axis 0 named and united for unit (the translated "dB" with decibel), the plots' units, then
    // RefreshPlots with rescale.
    void SetDisplayUnit(char unit, bool decibel);
    // unit 'V' or 'S' as a unit button says, else left as the caller set it; decibel as the toggle is.
    void GetUnitAndDecibel(char& unit, bool& decibel);
    // The text of key in group "SettingsUI" of config (the process configuration when null), defaultText
    // when it is absent or empty.
    static wxString ReadUISettingString(const wxString& key, const wxString& defaultText,
                                        wxConfigBase* config = nullptr);
    // A picture of the program's resources by name at size pixels, a stock one of its role without them.
    static wxBitmap Picture(const wxString& image, int size);
    // The tools that depend on the vectors and the first display (units, axis margins, fault lines); once
    // per panel, after the first vectors are in.
    void BuildTools();
    // Whether the tools made for the one vector shown suit v as well (the same kind, both measured or both
    // computed, the same number of instances), so that the panel may show v in its place.
    bool SuitsTools(const wxVectorData& v) const;

    // Fault-frequency sets.
    int AppendFaultSet(double factor, const wxString& letter, const wxString& name, const wxColour& colour);
    // Letter and colour by the set's place: the ninth set is "A" again.
    int AddFaultSet(double factor, const wxString& name);
    void ShowFaultSet(unsigned index, bool show, bool transient);
    void ShowAllFaultSets(bool show);
    int CreateFaultText(const FaultFreqSet& set);
    // f0 0: the rotation frequency of the active plot's vector.
    void UpdateFaultTexts(double f0);
    void DrawFaultLines(double f0);
    void ShowRevolution(int n);
    // The four defect sets of a bearnmarks row with its designation; the new number of sets. A missing
    // table or row, or a geometry no bearing has, adds none.
    int AddBearingMarks(int bearingId);

    // Read-out texts.
    void UpdateInfoText();
    int AddCursorText(const PlotMarkBase& mark);
    void UpdateCursorTexts();

    // Peaks and series of the active plot.
    void IdentifyPeaks();
    int UpdatePeakLabels();
    int FindFaultOrder(double frequency, int& order);
    void SetPeakMarksShown(int plot, bool shown);
    // plot below 0: the active plot.
    void ClearSeriesMarks(int plot);
    void FindSeries();
    void MarkSeries(int row, bool show);

    // Derived views: each opens a new multi-vector frame with the vector computed from every plot; a plot
    // whose result would not be a number is left out.
    // The cepstrum of every spectrum over all its lines.
    void OnCepstrum(wxCommandEvent& event);
    // The autocorrelation of every waveform's shown samples.
    void OnCorrelation(wxCommandEvent& event);
    // The correlation of the active plot's shown samples with every plot's.
    void OnCrossCorrelation(wxCommandEvent& event);
    // The amplitude spectrum of every waveform's shown samples.
    void OnSpectrum(wxCommandEvent& event);

    // Analysis frames of the panel's waveforms: the frequency response and full spectrum of plot 1 over
    // plot 0, the orbit of the active plot against another and the polar plot of the active plot.
    void OnFrequencyResponse(wxCommandEvent& event);
    void OnFullSpectrum(wxCommandEvent& event);
    void OnOrbit(wxCommandEvent& event);
    void OnPolarPlot(wxCommandEvent& event);

    // Peaks and cursors: the pop-up peak table with its checks and selection, the switches of automatic
    // peaks, the cursor stepped from peak to peak or placed by a click on a spectrum, and the series table.
    void OnCheckPeaks(wxCommandEvent& event);
    void OnPeakChecked(wxCommandEvent& event);
    void OnPeakSelected(wxCommandEvent& event);
    void OnAutoPeaks(wxCommandEvent& event);
    void OnAutoPeaksNumber(wxSpinEvent& event);
    void OnAutoPeaksOnOff(wxCommandEvent& event);
    void OnAutoPeaksStep(wxCommandEvent& event);
    void OnHideAllPeaks(wxCommandEvent& event);
    void OnCursorToPeak(wxCommandEvent& event);
    void OnRemoveCursors(wxCommandEvent& event);
    void OnHarmonics(wxCommandEvent& event);
    void OnSeriesSelected(wxCommandEvent& event);
    void OnChartLeftDown(wxMouseEvent& event);

    // Fault-frequency sets: the current set stepped back and on, all hidden, the check list with its checks
    // and selection, and the sets of a bearing chosen from the catalogue.
    void OnPrevFaultFrequency(wxCommandEvent& event);
    void OnNextFaultFrequency(wxCommandEvent& event);
    void OnHideFaultFrequencies(wxCommandEvent& event);
    void OnCheckFaultFrequencies(wxCommandEvent& event);
    void OnFaultSetChecked(wxCommandEvent& event);
    void OnFaultSetSelected(wxCommandEvent& event);
    void OnAddBearing(wxCommandEvent& event);

    // "Save data as ...": the visible rows of the plots that share plot 0's argument into a .dsk and its
    // .dat; a name with another extension than "dsk" writes nothing, and says so.
    void OnSave(wxCommandEvent& event);
    // The export to the name chosen in the save dialog; a name without an extension gets ".dsk".
    void SaveDataAs(const wxString& chosen);
    // Both files of the export at path; true only when both were written.
    bool WriteDsk(const wxString& path);

    // The chart's context menu inside the plot area: units, tools, fault frequencies, peaks, cursors,
    // analysis, chart settings and the chart's own menu; elsewhere the chart's own menus.
    void OnContextMenu(wxContextMenuEvent& event);
    // The panel's part of the context menu for the data shown; the caller owns it.
    wxMenu* BuildContextMenu();
    // Units and decibels from the tool row, the menu and the hot keys 4052 to 4054.
    void OnUnits(wxCommandEvent& event);
    void OnUnitsMenu(wxCommandEvent& event);
    void OnInstanceChoice(wxCommandEvent& event);
    void OnDataProperties(wxCommandEvent& event);
    void OnAdvancedComputing(wxCommandEvent& event);
    // Goes to the parent window, which reports OK (5100) in the event's integer; then the panel's settings
    // are read again.
    void OnChartSettings(wxCommandEvent& event);
    void OnShowAnalysisPane(wxCommandEvent& event);
    void OnPlotSelected(wxGridEvent& event);
    void OnStartLine(wxCommandEvent& event);
    void OnShowFirstPeriod(wxCommandEvent& event);
    void OnShowFromStart(wxCommandEvent& event);

    wxCurvaWindow* GetChartWindow() const { return m_chartWindow; }
    wxDataViewChartEx& Chart() const;
    const std::vector<wxVectorData>& GetVectors() const { return m_vectors; }
    const std::vector<FaultFreqSet>& GetFaultSets() const { return m_faultSets; }
    int GetCurrentFaultSet() const { return m_currentFaultSet; }
    const std::vector<PeakPoint>& GetPeaks() const { return m_peaks; }
    const std::vector<HarmonicSeries>& GetSeries() const { return m_series; }
    bool IsSimultaneous() const { return m_simultaneous; }
    wxDb* GetDb() const { return m_db; }

protected:
    // The settings of group "SettingsUI" that the panel works with.
    void ReadPanelSettings();
    // The chart of a new panel: its title, the date, information and read-out texts, a Y axis, an empty plot
    // and the rotation frequency's fault set.
    void PrepareChart(const wxString& title);
    // The panel as it was made, its tools kept: no vectors, fault sets, peaks or series, the fixed tools as
    // made, the chart as new with title and the panel at the size made; for vectors that SuitsTools takes,
    // which then go in as the first ones did (AddVector, ShowFirstVectors).
    void Clear(const wxString& title);
    // The first display of the vectors in: what BuildTools does besides making the tools.
    void ShowFirstVectors();
    // The largest number of instances among the vectors, at least 1.
    int InstanceCount() const;
    // The plot of the chart as the plot with marks it is made as; null for any other.
    wxCurvaPlotEx* PlotEx(unsigned plot) const;
    // The vector of the active plot, else the first; null without vectors.
    wxVectorData* ActiveVector();
    // Y range: refitted (constraints cleared first) or the data range of axis 0's plots; then the
    // constraints, the minimum fixed for spectra.
    void FitRangeY(bool refit, double& min, double& max);
    void ConstrainRangeY(double min, double max);
    // The chart's right margin grows to hold a text block of that width.
    void WidenRightMargin(int width);
    void SetDateText(const wxVectorData& vector);

    wxCurvaWindow* m_chartWindow = nullptr;
    bool m_autoscale = true;
    std::unique_ptr<wxDbVibroDb> m_decibelRef;
    std::vector<FaultFreqSet> m_faultSets;
    int m_currentFaultSet = -1;
    std::vector<PeakPoint> m_peaks;
    wxCheckBox* m_autoPeaksCheck = nullptr;
    wxSpinCtrl* m_autoPeaksCount = nullptr;
    int m_maxPeaks = 40;
    double m_minPeakFactor = 0.01;
    bool m_autoPeaks = true;
    int m_peaksFormat = 3;
    double m_peakWidth = 0.01;
    std::vector<HarmonicSeries> m_series;
    int m_selectedSeries = -1;
    wxChoice* m_instanceChoice = nullptr;
    // While a pop-up list opens.
    bool m_openingList = false;
    wxDb* m_db = nullptr;
    std::vector<wxVectorData> m_vectors;
    bool m_simultaneous = false;

    // The chart title up to its first line feed, which titles the frames the panel opens.
    wxString FirstTitleLine() const;
    // Values of plot i at the rows the chart's X range shows.
    std::vector<double> PlotShownSamples(unsigned plot) const;
    // A frame for derived vectors on the panel's database, its title the first title line.
    wxMultiVectFrame* NewDerivedFrame() const;
    // A vector of the values over step from source, in the unit selected, into the frame's panel.
    void AddDerivedVector(wxMultiVectFrame& frame, const wxVectorData& source, std::vector<double>&& values,
                          double step, char subtype, char kind, std::uint8_t flags);
    // The current set moves by direction; the one left keeps its lines only when it is checked.
    void StepCurrentFaultSet(int direction);
    // x of the active plot's cursor; false without one.
    bool ActiveCursorX(double& x);
    // The active plot's cursor at x; a plot without one gets it with its value text. The cursor texts
    // follow and the chart is redrawn.
    void MoveActiveCursor(double x);
    // The row a selection in a pop-up list chose; wxNOT_FOUND for the one GTK makes as the list takes
    // the focus, or one the list no longer holds.
    int SelectedRow(const wxCommandEvent& event) const;
    // A pop-up list of rows under header (none when empty), below the tool-row button with id, grown by
    // growth pixels.
    void PopupTable(wxWindow* popup, wxControlWithItems* list, const wxString& header, int button,
                    int growth);
    // The first set shown when it is shown or current here; the further sets as they stand here.
    void CopyFaultSets(wxMultiVectPanel& target) const;

private:
    void BuildFixedTools(wxWindow* row, wxSizer* sizer);

    wxDECLARE_EVENT_TABLE();
};
