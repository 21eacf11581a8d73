// The panel's tool row and analysis pane: the fifteen fixed items made with the panel, and the tools of
// the vectors shown, made once the first vectors are in, with the panel's first display.

#include "RotorNode/vectors/multivectpanel.h"

#include "RotorNode/vectors/hotkeys.h"

#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cstdint>

namespace
{
// The number of sizer items BuildFixedTools adds, separators and spacer included. BuildTools takes
// a larger count as the sign that it has already run, so a tool added to or removed from the fixed
// row must change this number too.
constexpr size_t kFixedTools = 15;
constexpr int kToolImage = 16;
constexpr int kPaneImage = 24;
constexpr int kSpacer = 6;

// The stock picture of the same role where a process runs without the program's pictures, by the end of the
// picture's name.
wxArtID Fallback(const wxString& image)
{
    const struct
    {
        const char* ending;
        const char* art;
    } roles[] = {{"_LEFT", wxART_GO_BACK},       {"_RIGHT", wxART_GO_FORWARD},
                 {"_UP", wxART_GO_UP},           {"_SAVE", wxART_FILE_SAVE_AS},
                 {"_DELITEM", wxART_DELETE},     {"_CHECK", wxART_TICK_MARK},
                 {"_PROP", wxART_HELP_SETTINGS}, {"_PROPGRID", wxART_HELP_SETTINGS}};
    for (const auto& role : roles)
    {
        if (image.EndsWith(role.ending))
            return role.art;
    }
    return wxART_MISSING_IMAGE;
}

// The parent window owns the button, so the pointer serves just for placing it in a sizer.
wxBitmapButton* MakeButton(wxWindow* parent, int id, const wxString& tip, const wxString& image, int size)
{
    auto* button = new wxBitmapButton(parent, id, wxMultiVectPanel::Picture(image, size), wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
    button->SetToolTip(tip);
    return button;
}

// A button of the tool row, appended or put at position at.
void AddTool(wxWindow* row, int id, const wxString& tip, const wxString& image, int at = -1)
{
    wxSizer* sizer = row->GetSizer();
    wxBitmapButton* button = MakeButton(row, id, tip, image, kToolImage);
    // A negative position appends; otherwise the items from that position on move one place along.
    if (at < 0)
        sizer->Add(button, 0, wxALL, 2);
    else
        sizer->Insert(static_cast<size_t>(at), button, 0, wxALL, 2);
}

void AddSeparator(wxWindow* row)
{
    // wxEXPAND stretches the line over the height of the row; without it the line would keep its
    // small default length.
    row->GetSizer()->Add(new wxStaticLine(row, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                         wxLEFT | wxTOP | wxBOTTOM | wxEXPAND, 3);
}

void AddPaneButton(wxWindow* pane, int id, const wxString& tip, const wxString& image)
{
    pane->GetSizer()->Add(MakeButton(pane, id, tip, image, kPaneImage), 0, wxALL, 2);
}

void AddPaneSeparator(wxWindow* pane)
{
    pane->GetSizer()->Add(new wxStaticLine(pane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL),
                          0, wxLEFT | wxRIGHT | wxEXPAND, 3);
}

// Get(false) does not create a configuration object on demand, so a process that has none gets the
// default value. ReadNumber works the same way.
bool ReadFlag(const wxString& key, bool defaultValue)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->ReadBool(key, defaultValue) : defaultValue;
}

long ReadNumber(const wxString& key, long defaultValue)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->ReadLong(key, defaultValue) : defaultValue;
}
} // namespace

// Pairs the named picture with its stock substitute in the wanted size; the context menu uses it
// too, so a command looks alike in both places.
wxBitmap wxMultiVectPanel::Picture(const wxString& image, int size)
{
    return GetResourceBitmap(image, Fallback(image), size);
}

// The helpers reach the sizer through the row, so it must already be set on the row and be the one
// passed in. Fifteen items result, at positions 0 to 14; kFixedTools and the insert positions in
// BuildTools depend on this order.
void wxMultiVectPanel::BuildFixedTools(wxWindow* row, wxSizer* sizer)
{
    auto* decibel = new wxBitmapToggleButton(row, ID_VECTOR_DECIBEL, Picture("IDC_BMP_DB", kToolImage),
                                             wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
    decibel->SetToolTip(_("In decibel"));
    sizer->Add(decibel, 0, wxALL, 1);
    const char units[] = {'A', 'V', 'S'};
    for (int i = 0; i < 3; ++i)
    {
        // The ids are counted up from ID_VECTOR_UNIT_A, so the ids for A, V and S must be
        // consecutive. wxRB_GROUP on the first button joins the three into one exclusive group.
        auto* radio = new wxRadioButton(row, ID_VECTOR_UNIT_A + i, wxString(units[i]), wxDefaultPosition,
                                        wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radio->SetToolTip(wxVectorData::GetQuantityName(units[i], 'R'));
        sizer->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    }
    AddSeparator(row);
    AddTool(row, ID_VECTOR_PROPERTIES, _("Data properties"), "IDC_BMP_PROP");
    AddTool(row, ID_VECTOR_COMPUTING, _("Advanced computing"), "IDC_BMP_COMP");
    AddTool(row, ID_VECTOR_SAVE, _("Save data as ..."), "IDC_BMP_SAVE");
    AddSeparator(row);
    AddTool(row, ID_VECTOR_PREV_FAULT, _("Prev Fault Frequency"), "IDC_BMP_LEFT");
    AddTool(row, ID_VECTOR_CHECK_FAULTS, _("Check Fault Frequencies"), "IDC_BMP_CHECK");
    AddTool(row, ID_VECTOR_NEXT_FAULT, _("Next Fault Frequency"), "IDC_BMP_RIGHT");
    AddTool(row, ID_VECTOR_ADD_BEARING, _("Add bearing"), "IDC_BMP_BEAR");
    // This spacer is item 13, in front of the hide button; BuildTools inserts the two period tools
    // here.
    sizer->AddSpacer(kSpacer);
    AddTool(row, ID_VECTOR_HIDE_FAULTS, _("Hide all Fault Frequencies"), "IDC_BITMAP_DELITEM");
}

// Adds the tools that suit the first vector and then sets up the first display. It does nothing
// until vectors are present, and nothing again once the row has outgrown its fixed items, so
// repeated calls are harmless.
void wxMultiVectPanel::BuildTools()
{
    wxWindow* row = FindWindow(ID_VECTOR_TOOLS);
    wxWindow* pane = FindWindow(ID_VECTOR_PANE);
    if (!row || !pane || m_vectors.empty() || row->GetSizer()->GetItemCount() > kFixedTools)
        return;
    wxSizer* tools = row->GetSizer();
    std::vector<wxAcceleratorEntry> keys;
    // Looks up the key setting by its untranslated name and collects the entries for one table at
    // the end. A setting may yield several keys for the same command.
    const auto hotKey = [&keys](const char* name, int id)
    {
        for (const wxAcceleratorEntry& entry : HotKeyEntries(ReadUISettingString(name, wxString()), id))
            keys.push_back(entry);
    };
    // The unit keys have ids of their own, which OnUnitsMenu maps to those of the radio buttons.
    hotKey("Acceleration", ID_VECTOR_KEY_A);
    hotKey("Velocity", ID_VECTOR_KEY_V);
    hotKey("Displacement", ID_VECTOR_KEY_S);
    hotKey("Prev Fault Frequency", ID_VECTOR_PREV_FAULT);
    hotKey("Check Fault Frequencies", ID_VECTOR_CHECK_FAULTS);
    hotKey("Next Fault Frequency", ID_VECTOR_NEXT_FAULT);
    hotKey("Hide all Fault Frequencies", ID_VECTOR_HIDE_FAULTS);

    // The first vector alone decides which tools appear, whatever the others hold.
    const sCompBlock& block = m_vectors.front().GetBlock();
    const bool spectrum = block.kind == 'S';
    const bool measured = block.subtype == 'R' || block.subtype == 'E';
    const int instances = InstanceCount();
    if (instances > 1)
    {
        AddSeparator(row);
        m_instanceChoice = new wxChoice(row, ID_VECTOR_INSTANCE, wxDefaultPosition, wxSize(76, -1));
        m_instanceChoice->SetToolTip(_("Instance selection"));
        // The label counts from 1 while the attached number counts from 0. "Averaged" follows with
        // -1 attached, at the position equal to the number of instances.
        for (int i = 0; i < instances; ++i)
            m_instanceChoice->Append(wxString::Format("%d", i + 1),
                                     reinterpret_cast<void*>(std::intptr_t(i)));
        m_instanceChoice->Append(_("Averaged"), reinterpret_cast<void*>(std::intptr_t(-1)));
        tools->Add(m_instanceChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    }

    // Positions 13 to 15 lie between the bearing button and the fixed spacer. The two tools and a
    // new spacer go in there in ascending order, so the hide button stays last in its group,
    // moving from 14 to 17.
    if (block.kind == 'T' && measured)
    {
        AddTool(row, ID_VECTOR_FIRST_PERIOD, _("Show the first period"), "IDC_BMP_REVOL", 13);
        hotKey("Show the first period", ID_VECTOR_FIRST_PERIOD);
        AddTool(row, ID_VECTOR_FROM_START, _("Show from start"), "IDC_BMP_START", 14);
        hotKey("Show from start", ID_VECTOR_FROM_START);
        tools->InsertSpacer(15, kSpacer);
        AddPaneButton(pane, ID_VECTOR_SPECTRUM, _("Spectrum"), "IDC_ICO_SPECTR");
        AddPaneButton(pane, ID_VECTOR_CORRELATION, _("Correlation function"), "IDC_ICO_AUTOCORR");
        pane->GetSizer()->AddSpacer(kSpacer);
        AddPaneButton(pane, ID_VECTOR_POLAR, _("Polar plot"), "IDC_ICO_POLAR");
        // Tools that plot one vector against another need at least two vectors and m_simultaneous.
        if (m_vectors.size() > 1 && m_simultaneous)
        {
            AddPaneSeparator(pane);
            AddPaneButton(pane, ID_VECTOR_ORBIT, _("Orbit Y(X)"), "IDC_ICO_ORBIT");
            AddPaneButton(pane, ID_VECTOR_CROSS_CORRELATION, _("Cross Correlation Y(X)"),
                          "IDC_ICO_CROSSCORR");
            AddPaneButton(pane, ID_VECTOR_FULL_SPECTRUM, _("Full Spectrum Y(X)"), "IDC_ICO_CEPSTR");
            AddPaneButton(pane, ID_VECTOR_FREQUENCY_RESPONSE, _("Frequency response Y(X)"), "IDC_ICO_BODE");
        }
    }

    if (spectrum)
    {
        AddSeparator(row);
        AddTool(row, ID_VECTOR_CHECK_PEAKS, _("Check Peaks"), "IDC_BMP_CHECK");
        hotKey("Check Peaks", ID_VECTOR_CHECK_PEAKS);
        // The check box and the count below share one id, so FindWindow could not tell them apart;
        // they are reached through their members. Both stay unset for waveforms, which is why
        // their users test for null.
        m_autoPeaksCheck = new wxCheckBox(row, ID_VECTOR_AUTO_PEAKS, wxString());
        m_autoPeaksCheck->SetToolTip(_("Auto Peaks"));
        tools->Add(m_autoPeaksCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        hotKey("Auto Peaks On", ID_VECTOR_AUTO_PEAKS_ON);
        hotKey("Auto Peaks Off", ID_VECTOR_AUTO_PEAKS_OFF);
        // The count is held between 1 and 24.
        m_autoPeaksCount = new wxSpinCtrl(row, ID_VECTOR_AUTO_PEAKS, "1", wxDefaultPosition, wxDefaultSize,
                                          wxSP_ARROW_KEYS, 1, 24, 1);
        // Two digits wide: a spin control here draws its own buttons beside the text, which 40 pixels do
        // not hold.
        m_autoPeaksCount->SetInitialSize(m_autoPeaksCount->GetSizeFromTextSize(GetTextExtent("99")));
        m_autoPeaksCount->SetToolTip(_("Auto Peaks number"));
        tools->Add(m_autoPeaksCount, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
        hotKey("Auto Peaks +", ID_VECTOR_AUTO_PEAKS_MORE);
        hotKey("Auto Peaks -", ID_VECTOR_AUTO_PEAKS_FEWER);
        tools->AddSpacer(kSpacer);
        AddTool(row, ID_VECTOR_HIDE_PEAKS, _("Hide all Peaks"), "IDC_BITMAP_DELITEM");
        hotKey("Hide all Peaks", ID_VECTOR_HIDE_PEAKS);
        AddPaneButton(pane, ID_VECTOR_CEPSTRUM, _("Cepstral analysis"), "IDC_ICO_CEPSTR");
    }

    AddSeparator(row);
    if (spectrum)
    {
        AddTool(row, ID_VECTOR_PREV_PEAK, _("Cursor to prev peak"), "IDC_BMP_LEFT");
        hotKey("Cursor to prev peak", ID_VECTOR_PREV_PEAK);
        AddTool(row, ID_VECTOR_NEAREST_PEAK, _("Cursor to nearest peak"), "IDC_BMP_UP");
        hotKey("Cursor to nearest peak", ID_VECTOR_NEAREST_PEAK);
        AddTool(row, ID_VECTOR_NEXT_PEAK, _("Cursor to next peak"), "IDC_BMP_RIGHT");
        hotKey("Cursor to next peak", ID_VECTOR_NEXT_PEAK);
        AddTool(row, ID_VECTOR_SERIES, _("Harmonic and Side band series"), "IDC_BMP_CHECK");
        hotKey("Harmonic and Side band series", ID_VECTOR_SERIES);
        tools->AddSpacer(kSpacer);
    }
    AddTool(row, ID_VECTOR_REMOVE_CURSORS, _("Remove all Cursors"), "IDC_BITMAP_DELITEM");
    hotKey("Remove all Cursors", ID_VECTOR_REMOVE_CURSORS);
    // The stretch takes up the free width and pushes the chart settings and the pane toggle to the
    // right end.
    tools->AddStretchSpacer();
    AddTool(row, ID_VECTOR_CHART_SETTINGS, _("Chart settings"), "IDC_ICO_PROPGRID");

    // The toggle is made just where the pane received buttons, so ShowFirstVectors has to look it
    // up and may find none.
    if (pane->GetSizer()->GetItemCount() > 0)
    {
        auto* toggle =
            new wxBitmapToggleButton(row, ID_VECTOR_SHOW_PANE, Picture("IDC_BMP_RIGHT", kToolImage),
                                     wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
        toggle->SetBitmapPressed(Picture("IDC_BMP_LEFT", kToolImage));
        toggle->SetToolTip(_("Show/Hide analysis pan"));
        tools->Add(toggle, 0, wxALL, 2);
    }

    // One table for the collected keys, set after the last hotKey call, because a new table
    // replaces the one before it.
    if (!keys.empty())
        SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    ShowFirstVectors();
}

// The largest Navg among the vectors, but at least 1: values 4 and 8 give 8, and a vector with 0
// counts as a single instance.
int wxMultiVectPanel::InstanceCount() const
{
    int instances = 1;
    for (const wxVectorData& vector : m_vectors)
        instances = std::max<int>(instances, vector.GetBlock().Navg);
    return instances;
}

// Brings chart and tools to their first state. It takes the first vector without a test, and
// BuildTools calls it after checking that there is one. The controls are set before SetDisplayUnit
// is called, and the axis limits are taken after it.
void wxMultiVectPanel::ShowFirstVectors()
{
    wxWindow* pane = FindWindow(ID_VECTOR_PANE);
    wxDataViewChartEx& chart = Chart();
    const wxVectorData& v = m_vectors.front();
    const sCompBlock& block = v.GetBlock();
    const bool spectrum = block.kind == 'S';
    const bool measured = block.subtype == 'R' || block.subtype == 'E';
    // Other data cannot be converted to another unit or computed further, so those controls are
    // switched off.
    if (!spectrum && !measured)
    {
        for (int id : {ID_VECTOR_DECIBEL, ID_VECTOR_UNIT_A, ID_VECTOR_UNIT_V, ID_VECTOR_UNIT_S,
                       ID_VECTOR_PROPERTIES, ID_VECTOR_COMPUTING})
            FindWindow(id)->Disable();
    }

    // The stored chart may carry a title of its own; the panel's stays.
    const wxString title = chart.Title().GetText();
    // The stored settings also give a preferred unit, kept for the choice further down; 0 means
    // there is none.
    const char preferred = LoadSettings(wxString());
    chart.Title().SetText(title);

    chart.AxisX().SetName(v.GetArgumentName());
    chart.AxisX().SetUnit(v.GetArgumentUnit());
    // Vectors and chart plots may differ in number, so the loop ends with the smaller. Name and
    // description are the vector's own, while the unit comes from the first vector.
    for (unsigned i = 0; i < m_vectors.size() && i < chart.PlotNums(); ++i)
    {
        wxCurvaPlotAttr& plot = chart.wxCurvaBase::Plot(i);
        plot.SetName(m_vectors[i].m_name);
        plot.SetDesc(m_vectors[i].m_title);
        plot.SetUnit(v.GetUnitName());
    }

    // The kind is part of the key, so spectra and waveforms keep separate settings: "OffRtChartS"
    // and "OffRtChartT".
    const wxString group = wxString("OffRtChart") + block.kind;
    // Without a database there is no reference, and IdentifyPeaks then skips its decibel
    // conversion.
    if (spectrum && m_db)
        m_decibelRef = std::make_unique<wxDbVibroDb>(m_db, false);
    // A spectrum starts with the average: with four instances the numbers take positions 0 to 3
    // and "Averaged" is at 4. A waveform starts with its first instance.
    if (m_instanceChoice)
        m_instanceChoice->SetSelection(spectrum ? InstanceCount() : 0);
    // Setting a check box from code sends no event, so no handler runs while the display is still
    // incomplete.
    if (m_autoPeaksCheck)
        m_autoPeaksCheck->SetValue(ReadFlag(group + "/PeaksAuto", false));
    if (m_autoPeaksCount)
        m_autoPeaksCount->SetValue(static_cast<int>(ReadNumber(group + "/PeaksAutoMax", 1)));
    if (auto* toggle = dynamic_cast<wxBitmapToggleButton*>(FindWindow(ID_VECTOR_SHOW_PANE)))
    {
        toggle->SetValue(ReadFlag(group + "/ShowAnalysisPane", false));
        // A pressed toggle hides the pane, the same rule as in OnShowAnalysisPane, so the two must
        // stay in step.
        pane->Show(!toggle->GetValue());
    }

    char unit = block.unit;
    // Data with bands keeps the unit it came with; otherwise a stored preference wins.
    if (!v.HasBands() && preferred != 0)
        unit = preferred;
    FindWindow(ID_VECTOR_DECIBEL)->Enable(spectrum);
    // A unit other than V or S selects the A button.
    const int selected = unit == 'V' ? ID_VECTOR_UNIT_V : unit == 'S' ? ID_VECTOR_UNIT_S : ID_VECTOR_UNIT_A;
    static_cast<wxRadioButton*>(FindWindow(selected))->SetValue(true);

    wxCurvaAxis& y = chart.AxisY(0);
    // Spectra and subtype 'P' get extra room above the curve alone; other data gets a little on
    // both sides.
    if (spectrum || block.subtype == 'P')
        y.SetExtraMax(0.25);
    else
    {
        y.SetExtraMin(0.05);
        y.SetExtraMax(0.05);
    }
    SetDisplayUnit(unit, false);
    if (m_autoscale)
        m_chartWindow->DoResetScaleX();
    // The range read from the chart becomes both limits of the x axis.
    double min = 0, max = 0;
    chart.GetRealRangeX(min, max, false);
    chart.AxisX().SetConstrMin(min, false);
    chart.AxisX().SetConstrMax(max, false);
    DrawFaultLines(block.F0);
    // The tools take the width they need: a row squeezed below it would clip its last controls.
    SetMinSize(GetSizer()->GetMinSize());
    PostSizeEvent();
}
