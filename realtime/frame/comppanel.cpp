#include "realtime/frame/comppanel.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <vector>

wxBEGIN_EVENT_TABLE(wxCompPanel, wxPanel)
    EVT_CHECKBOX(wxID_ANY, wxCompPanel::OnUseMean)
    EVT_IDLE(wxCompPanel::OnIdle)
wxEND_EVENT_TABLE()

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
    if (wxConfigBase* config = wxConfigBase::Get())
        m_mean->SetValue(config->ReadBool("UseMeanCol", false));

    m_grid = new wxGrid(this, wxID_ANY);
    m_grid->CreateGrid(0, static_cast<int>(channels.size()) + (m_mean->GetValue() ? 1 : 0),
                       wxGrid::wxGridSelectRows);
    m_grid->SetSelectionBackground(m_grid->GetDefaultCellBackgroundColour());
    m_grid->SetSelectionForeground(m_grid->GetDefaultCellTextColour());
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    FormatColumns(0, m_grid->GetNumberCols());
    LabelColumns(channels);

    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(m_info, 1, wxALL, 5);
    head->Add(m_mean, 0, wxALIGN_BOTTOM | wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(head, 0, wxEXPAND | wxALL, 5);
    top->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

wxCompPanel::~wxCompPanel()
{
    if (wxConfigBase* config = wxConfigBase::Get())
        config->Write("UseMeanCol", m_mean->GetValue());
}

void wxCompPanel::FormatColumns(int from, int to)
{
    for (int col = from; col < to; ++col)
    {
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
    if (m_mean->GetValue() && m_grid->GetNumberCols() > static_cast<int>(channels.size()))
        m_grid->SetColLabelValue(static_cast<int>(channels.size()), _("MEAN"));
}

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
    m_infoText = info;
    ShowInfo();
}

void wxCompPanel::ShowInfo()
{
    if (IsShownOnScreen() && m_info->GetLabel() != m_infoText)
        m_info->SetLabel(m_infoText);
}

void wxCompPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    ShowInfo();
}

wxString wxCompPanel::GetInfo() const
{
    return m_infoText;
}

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
        if (window && !window->IsBeingDeleted() && window->GetTitle() == title)
            trends.push_back(window);
    }
    for (wxTopLevelWindow* trend : trends)
        trend->Destroy();
}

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
