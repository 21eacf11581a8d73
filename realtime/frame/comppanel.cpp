/*
 * Keeps a grid of computed values by channel up to date with measured blocks. Row k of the grid
 * shows m_values[k], the first columns are the channels, and the mean, when checked, is the last
 * column. SetColumns fits the grid to the channels before AddBlock computes each value, writes its
 * cells and passes the plotted results to the trend window. The edit handlers change m_values
 * first and then the same grid row, because the labels are read from the vector. The lists and the
 * check box come from the configuration and go back to it in the destructor.
 */
#include "realtime/frame/comppanel.h"

#include "realtime/computed/comp_format.h"
#include "realtime/frame/compdatadlg.h"
#include "realtime/frame/trendchart.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(wxCompPanel, wxPanel)
    EVT_CHECKBOX(wxID_ANY, wxCompPanel::OnUseMean)
    EVT_IDLE(wxCompPanel::OnIdle)
    EVT_BUTTON(5109, wxCompPanel::OnInsert)
    EVT_BUTTON(5118, wxCompPanel::OnAdd)
    EVT_BUTTON(5119, wxCompPanel::OnDelete)
    EVT_BUTTON(5110, wxCompPanel::OnEdit)
    EVT_BUTTON(5102, wxCompPanel::OnPrint)
    EVT_BUTTON(5000, wxCompPanel::OnOpenTrend)
    EVT_GRID_CELL_LEFT_DCLICK(wxCompPanel::OnTrend)
    EVT_CLOSE(wxCompPanel::OnTrendClosed)
wxEND_EVENT_TABLE()
// clang-format on

wxCompPanel::wxCompPanel(wxWindow* parent, const wxArrayString& channels, wxCurvaBase* spectrum,
                         wxCurvaBase* waveform, wxCurvaBase* octave)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_spectrum(spectrum), m_waveform(waveform), m_octave(octave)
{
    // Four line breaks give the text the height of the five lines of a description.
    m_infoText = "\n\n\n\n";
    m_info = new wxStaticText(this, wxID_ANY, m_infoText);
    m_info->SetFont(wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT));
    m_mean = new wxCheckBox(this, wxID_ANY, _("Use MEAN col"));
    // This comes before the grid is made, because the grid takes its row count from m_values and
    // its extra column from the check box. Without a configuration the box is unchecked and both
    // lists start empty.
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        m_mean->SetValue(config->ReadBool("UseMeanCol", false));
        LoadFunctions(config);
        LoadComputed(config);
    }

    m_grid = new wxGrid(this, wxID_ANY);
    // Four channels with the mean checked give five columns.
    m_grid->CreateGrid(static_cast<int>(m_values.size()),
                       static_cast<int>(channels.size()) + (m_mean->GetValue() ? 1 : 0),
                       wxGrid::wxGridSelectRows);
    // Selected cells get the colours of ordinary ones, so a selection does not stand out.
    m_grid->SetSelectionBackground(m_grid->GetDefaultCellBackgroundColour());
    m_grid->SetSelectionForeground(m_grid->GetDefaultCellTextColour());
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        m_grid->SetRowLabelValue(row, m_values[row].GetLabel());
    // The width is fitted to the labels, so they must be set before this.
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    FormatColumns(0, m_grid->GetNumberCols());
    LabelColumns(channels);

    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(m_info, 1, wxALL, 5);
    head->Add(m_mean, 0, wxALIGN_BOTTOM | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, 5102, _("Print")));
    buttons->Add(new wxButton(this, 5000, _("Trend")));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, 5109, _("Insert")));
    buttons->Add(new wxButton(this, 5118, _("Add")));
    buttons->Add(new wxButton(this, 5119, _("Delete")));
    buttons->Add(new wxButton(this, 5110, _("Edit")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(head, 0, wxEXPAND | wxALL, 5);
    top->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

// The child controls still exist while this body runs, so the check box can be read here.
wxCompPanel::~wxCompPanel()
{
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        config->Write("UseMeanCol", m_mean->GetValue());
        SaveFunctions(config);
        SaveComputed(config);
    }
}

// The leading :: in this and the next three methods reaches the free function; the plain name
// would find the member itself.
void wxCompPanel::LoadFunctions(wxConfigBase* config)
{
    ::LoadFunctions(config, m_functions);
}

void wxCompPanel::LoadComputed(wxConfigBase* config)
{
    ::LoadComputed(config, m_values);
}

void wxCompPanel::SaveFunctions(wxConfigBase* config) const
{
    ::SaveFunctions(config, m_functions);
}

void wxCompPanel::SaveComputed(wxConfigBase* config) const
{
    ::SaveComputed(config, m_values);
}

void wxCompPanel::FormatColumns(int from, int to)
{
    for (int col = from; col < to; ++col)
    {
        // Each column needs its own attribute, since SetColAttr takes over the reference it is
        // given.
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly();
        attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetColAttr(col, attr); // the grid owns the attribute
    }
}

void wxCompPanel::LabelColumns(const wxArrayString& channels)
{
    for (size_t k = 0; k < channels.size() && static_cast<int>(k) < m_grid->GetNumberCols(); ++k)
        m_grid->SetColLabelValue(static_cast<int>(k), channels[k]);
    // The mean's label goes right after the last channel name, provided the grid has a column
    // there.
    if (m_mean->GetValue() && m_grid->GetNumberCols() > static_cast<int>(channels.size()))
        m_grid->SetColLabelValue(static_cast<int>(channels.size()), _("MEAN"));
}

// Five columns with the mean checked make four channels. The box and the grid must agree for this
// to hold; at the start of OnUseMean the box has already changed while the grid has not.
int wxCompPanel::GetChannelCount() const
{
    return m_grid->GetNumberCols() - (m_mean->GetValue() ? 1 : 0);
}

// The count includes the mean. Going from 3 channels to 5 with the mean checked, 4 columns become
// 6: two are appended and formatted, the former mean column at index 3 becomes a channel, and
// LabelColumns puts "MEAN" at index 5.
void wxCompPanel::SetColumns(const wxArrayString& channels)
{
    const int wanted = static_cast<int>(channels.size()) + (m_mean->GetValue() ? 1 : 0);
    const int columns = m_grid->GetNumberCols();
    if (wanted > columns)
    {
        m_grid->AppendCols(wanted - columns);
        FormatColumns(columns, wanted);
    }
    else if (wanted < columns)
    {
        m_grid->DeleteCols(0, columns - wanted);
    }
    // The trend's plots are kept as row and column, so they do not outlive a change in the number
    // of columns.
    if (wanted != columns && m_trend)
    {
        m_trend->Destroy();
        ForgetTrend();
    }
    LabelColumns(channels);
}

void wxCompPanel::AddBlock(const ADCData& block)
{
    const sMeasParams& params = block.GetParams();
    const wxDateTime time(block.GetTime());
    wxString info = time.Format("%x %X") + "\n";
    info += params.Mode == kModeEnvelope ? _("Envelope, ") : _("Raw signal, ");
    info += "\n";
    info += wxString::Format(_("Length = %5d\nFreq = %7.1f (Hz)\nFrot = %7.1f (Hz)"),
                             static_cast<int>(params.Length), params.Freq1, block.GetRotation());
    // The text is kept apart from the label, so GetInfo is current even while the page is hidden
    // and the label lags behind.
    m_infoText = info;
    ShowInfo();

    // The grid has the block's channels (SetColumns came first); cells beyond it are not written.
    const int channels = static_cast<int>(block.GetChannelCount());
    // A block of 6 channels on a grid of 4 fills 4 cells per row, yet all 6 results are computed
    // and enter the mean.
    const int shown = std::min(channels, GetChannelCount());
    std::vector<double> results(block.GetChannelCount());
    // There is one slot per plot, none without a trend window. A slot that is not filled below,
    // because its value failed or its column is beyond the block's channels, goes to the trend as
    // 0.
    std::vector<double> trend(m_trend ? m_plots.size() : 0, 0.0);
    const bool mean = m_mean->GetValue();
    // GetValues hands out the list for changing, so the loop is bounded by both the list and the
    // grid's rows.
    for (size_t i = 0; i < m_values.size() && static_cast<int>(i) < m_grid->GetNumberRows(); ++i)
    {
        const int row = static_cast<int>(i);
        const sCompValue& value = m_values[i];
        if (!value.Compute(block, results.data()))
        {
            for (int j = 0; j < shown; ++j)
                m_grid->SetCellValue(row, j, _("Error"));
            // A failed value skips the trend and the mean, as results may not hold anything usable
            // for it.
            continue;
        }
        for (int j = 0; j < shown; ++j)
            m_grid->SetCellValue(row, j, FormatValue(value.Format, results[j]));
        // m_plotIndex leads from a row to the positions of its plots in m_plots, and one row can
        // have several. If m_plots[2] is (1, 3), row 1 finds 2 here, and trend[2] takes the result
        // of channel 3.
        const auto plots = m_plotIndex.equal_range(row);
        for (auto plot = plots.first; plot != plots.second; ++plot)
        {
            const int column = m_plots[plot->second].second;
            if (plot->second < static_cast<int>(trend.size()) && column < channels)
                trend[plot->second] = results[column];
        }
        // The channel check also keeps the division below from dividing by zero.
        if (mean && channels > 0)
        {
            // Results of 2, 4 and 6 give 12 / 3 = 4, shown in the value's own format.
            double sum = 0.0;
            for (double result : results)
                sum += result;
            m_grid->SetCellValue(row, m_grid->GetNumberCols() - 1, FormatValue(value.Format, sum / channels));
        }
    }
    if (m_trend)
    {
        // Seconds since 1970 with the milliseconds of the block's time stamp.
        const double x = block.GetTime().ToDouble() / 1000.0;
        // All plots share one point in time, with their values in the order of m_plots.
        m_trend->AddPoint(x, trend.data(), static_cast<int>(trend.size()));
    }
}

// Runs after each block and at idle time; comparing the texts first means the label is set, and
// the layout disturbed, only when there is something new.
void wxCompPanel::ShowInfo()
{
    if (IsShownOnScreen() && m_info->GetLabel() != m_infoText)
        m_info->SetLabel(m_infoText);
}

void wxCompPanel::OnIdle(wxIdleEvent& event)
{
    // Skipping lets the normal idle processing go on.
    event.Skip();
    ShowInfo();
}

wxString wxCompPanel::GetInfo() const
{
    return m_infoText;
}

// Before the first block the text is nothing but line breaks, so this is empty.
wxString wxCompPanel::GetInfoLine() const
{
    return GetInfo().BeforeFirst('\n');
}

void wxCompPanel::CloseTrends()
{
    // A top-level window is destroyed after the event that destroys it: the trends are picked out first.
    const wxString title = _("Trend");
    std::vector<wxTopLevelWindow*> trends;
    for (wxWindow* child : GetChildren())
    {
        auto* window = dynamic_cast<wxTopLevelWindow*>(child);
        // A window already on its way out is passed over, so it isn't destroyed twice.
        if (window && !window->IsBeingDeleted() && window->GetTitle() == title)
            trends.push_back(window);
    }
    for (wxTopLevelWindow* trend : trends)
        trend->Destroy();
    ForgetTrend();
}

// The mean is the last column, so adding or removing it leaves the channel columns at their
// numbers. A new mean column stays empty until the next block.
void wxCompPanel::OnUseMean(wxCommandEvent&)
{
    const int columns = m_grid->GetNumberCols();
    if (m_mean->GetValue())
    {
        m_grid->AppendCols(1);
        FormatColumns(columns, columns + 1);
        m_grid->SetColLabelValue(columns, _("MEAN"));
    }
    else if (columns > 0)
    {
        m_grid->DeleteCols(columns - 1);
    }
}

// m_values must already hold the new value. The old results no longer belong to it, so the cells
// stay empty until AddBlock fills them.
void wxCompPanel::ResetRow(int row)
{
    m_grid->SetRowLabelValue(row, m_values[row].GetLabel());
    for (int col = 0; col < m_grid->GetNumberCols(); ++col)
        m_grid->SetCellValue(row, col, wxString());
}

// The dialog writes to value on OK, so the callers pass a local one and store it only when this
// returns true.
bool wxCompPanel::EditValue(sCompValue& value)
{
    wxCompDataDlg dialog(this, &value, &m_functions);
    return dialog.ShowModal() == 5100;
}

void wxCompPanel::OnAdd(wxCommandEvent&)
{
    sCompValue value;
    if (!EditValue(value))
        return;
    // The value goes into the list before the grid gets its row, because ResetRow reads the label
    // from m_values.
    m_values.push_back(value);
    m_grid->AppendRows(1);
    ResetRow(m_grid->GetNumberRows() - 1);
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
}

void wxCompPanel::OnInsert(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    // This covers a grid without a cursor as well as an empty list.
    if (row < 0 || row >= static_cast<int>(m_values.size()))
        return;
    sCompValue value;
    if (!EditValue(value))
        return;
    // The new value goes in front of the cursor row: with the cursor on row 2, it becomes row 2
    // and the old row 2 becomes row 3.
    m_values.insert(m_values.begin() + row, value);
    m_grid->InsertRows(row, 1);
    // Every row from here on now shows a different value, so the labels are read from the list
    // again.
    for (int r = row; r < m_grid->GetNumberRows(); ++r)
        m_grid->SetRowLabelValue(r, m_values[r].GetLabel());
    ResetRow(row);
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
}

void wxCompPanel::OnEdit(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    if (row < 0 || row >= static_cast<int>(m_values.size()))
        return;
    // The copy keeps the stored value untouched until the dialog is confirmed.
    sCompValue value = m_values[row];
    if (!EditValue(value))
        return;
    m_values[row] = value;
    ResetRow(row);
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
}

void wxCompPanel::OnDelete(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    if (row < 0 || row >= static_cast<int>(m_values.size()))
        return;
    m_values.erase(m_values.begin() + row);
    // The cells of the rows below move up with their rows and keep their results; only the labels
    // need to be set again.
    m_grid->DeleteRows(row, 1);
    for (int r = row; r < m_grid->GetNumberRows(); ++r)
        m_grid->SetRowLabelValue(r, m_values[r].GetLabel());
}
