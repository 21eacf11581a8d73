/*
 * Edits a private copy of serial port settings on three notebook pages. The copy starts from given
 * settings or from an open port; Build then creates the pages, and each fills its controls from
 * the copy. OK carries the controls back into the copy, where a choice with nothing selected
 * leaves its field alone, so a stored value that a list cannot show survives. An open port is only
 * read here: new values are not applied to it.
 */
#include "devices/serial/comportdlg.h"

#include "devices/serial/comport.h"
#include "devices/serial/leading_number.h"
#include "platform/serial/serial_line.h"
#include "platform/serial/serial_ports.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Rates the system cannot take are left out of the choice, so a position there is not an index
// into this table. OnOK therefore reads the rate from the entry's text.
const int kRates[] = {110,   300,   600,   1200,  2400,   4800,   7200,   9600,  14400,
                      19200, 38400, 56000, 57600, 115200, 128000, 230400, 256000};
// The parity choice's order, by code.
const int kParityOrder[] = {0, 2, 1, 3, 4};

wxFlexGridSizer* TwoColumnGrid()
{
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    // The labels keep their width and the controls take up what the dialog gains.
    grid->AddGrowableCol(1);
    return grid;
}

// The control must already be a child of parent, like the label made here, since a sizer only
// arranges windows and does not adopt them.
void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

// The ON and OFF buttons of one output line; ON is set for mode 1 only.
void AddLineButtons(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int mode,
                    wxRadioButton*& on, wxRadioButton*& off)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group at each ON button, so the DTR pair and the RTS pair switch
    // independently within the same box.
    on = new wxRadioButton(parent, wxID_ANY, _("ON"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    off = new wxRadioButton(parent, wxID_ANY, _("OFF"));
    (mode == 1 ? on : off)->SetValue(true);
    row->Add(on, 0, wxRIGHT, 6);
    row->Add(off);
    grid->Add(row);
}

// An output line's mode after OK: a handshake or toggle mode, which the two buttons cannot show, stays while
// "ON" is not chosen.
int LineMode(int stored, const wxRadioButton* on)
{
    if (on->GetValue())
        return 1;
    // With OFF chosen, a stored 2 stays 2, while a stored 1 becomes 0.
    return stored == 2 || stored == 3 ? stored : 0;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxComPortDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxComPortDlg::OnOK)
    EVT_FILEPICKER_CHANGED(wxID_ANY, wxComPortDlg::OnLogFile)
wxEND_EVENT_TABLE()
// clang-format on

wxComPortDlg::wxComPortDlg(wxWindow* parent, const ComPortSettings& settings, const wxString& tracePath,
                           const wxString& suffix)
    : wxDialog(parent, wxID_ANY, wxString()), m_settings(settings)
{
    Build(tracePath, suffix);
}

// Starts from the settings of a port that is already open. Keeping the pointer lets FillPorts mark
// that port in the list and select it.
wxComPortDlg::wxComPortDlg(wxWindow* parent, ComPort* port, const wxString& tracePath, const wxString& suffix)
    : wxDialog(parent, wxID_ANY, wxString()), m_openPort(port), m_settings(port)
{
    Build(tracePath, suffix);
}

void wxComPortDlg::Build(const wxString& tracePath, const wxString& suffix)
{
    // Must come before the pages are made, because the logging page shows m_settings.Log. An empty
    // tracePath keeps the path the settings bring.
    if (!tracePath.empty())
        m_settings.Log = tracePath;
    SetTitle(_("Port properties ") + suffix);
    auto* book = new wxNotebook(this, wxID_ANY);
    book->AddPage(MakeCommunicationPage(book), _("Communication"));
    book->AddPage(MakeTimeoutsPage(book), _("Timeouts"));
    book->AddPage(MakeLoggingPage(book), _("Logging"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(book, 1, wxEXPAND | wxALL, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
}

void wxComPortDlg::FillPorts()
{
    // The ports come from the system's lists: opening each one would raise its DTR line, and some
    // instruments take that for a command. A port busy in another program is therefore not told apart.
    int selected = wxNOT_FOUND;
    // Empty when the dialog edits settings without an open port; no entry is then marked.
    const wxString openName = m_openPort ? m_openPort->GetName() : wxString();
    bool openListed = false;
    for (const std::string& path : ListSerialPorts())
    {
        const wxString name = wxString::FromUTF8(path);
        if (!openName.empty() && name == openName)
        {
            // The mark is set off by spaces because OnOK cuts the entry at its first space:
            // "/dev/ttyS0  *" is stored as "/dev/ttyS0".
            selected = m_port->Append(name + "  *");
            openListed = true;
        }
        else
        {
            const int index = m_port->Append(name);
            if (name == m_settings.Port)
                selected = index;
        }
    }
    // An open port that the lists do not show (a pseudo-terminal) exists all the same.
    if (!openName.empty() && !openListed)
        selected = m_port->Append(openName + "  *");
    // Taken after the open port may have been added, so that entry is included.
    m_portCount = static_cast<int>(m_port->GetCount());
    // A stored port that is not listed gives way to the first entry, and OK then stores that one.
    if (selected == wxNOT_FOUND && m_portCount > 0)
        selected = 0;
    // Without any port no entry is selected, and OK keeps the stored one.
    if (selected != wxNOT_FOUND)
        m_port->SetSelection(selected);
}

wxWindow* wxComPortDlg::MakeCommunicationPage(wxWindow* book)
{
    auto* page = new wxPanel(book);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* options = new wxStaticBoxSizer(wxVERTICAL, page, _("COM options"));
    // The controls in the frame are children of the static box itself, not of the page.
    wxWindow* box = options->GetStaticBox();
    wxFlexGridSizer* grid = TwoColumnGrid();
    m_port = new wxChoice(box, wxID_ANY);
    // Needs m_port, so it can run only once the choice exists.
    FillPorts();
    AddRow(box, grid, _("Port:"), m_port);
    m_rate = new wxChoice(box, wxID_ANY);
    for (int rate : kRates)
    {
        // Offered only when this system's ports can take it.
        if (!SerialLine::IsSupportedRate(rate))
            continue;
        const int index = m_rate->Append(wxString::Format("%d", rate));
        // A stored rate that is not offered leaves the choice without a selection, and OnOK then
        // keeps it.
        if (rate == m_settings.Rate)
            m_rate->SetSelection(index);
    }
    AddRow(box, grid, _("Baud rate:"), m_rate);
    m_bits = new wxChoice(box, wxID_ANY);
    for (int bits = 5; bits <= 8; ++bits)
    {
        const int index = m_bits->Append(wxString::Format("%d", bits));
        if (bits == m_settings.Bits)
            m_bits->SetSelection(index);
    }
    AddRow(box, grid, _("Data bits:"), m_bits);
    m_parity = new wxChoice(box, wxID_ANY);
    for (int code : kParityOrder)
    {
        // Every code gets an entry, so positions here match kParityOrder: code 2 is the second
        // entry, index 1. OnOK maps the index back through the same table.
        const int index = m_parity->Append(wxGetTranslation(ParityName(code)));
        if (code == m_settings.Parity)
            m_parity->SetSelection(index);
    }
    AddRow(box, grid, _("Parity:"), m_parity);
    m_stop = new wxChoice(box, wxID_ANY);
    // The position is the stored code: 0 for 1 stop bit, 1 for 1.5 and 2 for 2. Entries must not
    // be reordered, as OnOK stores the index itself.
    m_stop->Append(_("1"));
    m_stop->Append(_("1.5"));
    m_stop->Append(_("2"));
    // A code outside 0 to 2 selects nothing and is kept on OK.
    if (m_settings.Stop >= 0 && m_settings.Stop <= 2)
        m_stop->SetSelection(m_settings.Stop);
    AddRow(box, grid, _("Stop bits:"), m_stop);
    options->Add(grid, 1, wxEXPAND | wxALL, 6);
    top->Add(options, 0, wxEXPAND | wxALL, 6);

    auto* lines = new wxBoxSizer(wxHORIZONTAL);
    auto* flow = new wxStaticBoxSizer(wxVERTICAL, page, _("Flow control"));
    m_rtsCts = new wxCheckBox(flow->GetStaticBox(), wxID_ANY, _("RTS/CTS"));
    m_rtsCts->SetValue(m_settings.RtsCts);
    m_xonXoff = new wxCheckBox(flow->GetStaticBox(), wxID_ANY, _("XON/XOFF"));
    m_xonXoff->SetValue(m_settings.XonXoff);
    flow->Add(m_rtsCts, 0, wxALL, 3);
    flow->Add(m_xonXoff, 0, wxALL, 3);
    lines->Add(flow, 1, wxEXPAND | wxRIGHT, 6);
    auto* output = new wxStaticBoxSizer(wxVERTICAL, page, _("Output state"));
    wxFlexGridSizer* states = TwoColumnGrid();
    // Modes 2 and 3 show as OFF here; LineMode keeps them from being lost on OK.
    AddLineButtons(output->GetStaticBox(), states, _("DTR"), m_settings.Dtr, m_dtrOn, m_dtrOff);
    AddLineButtons(output->GetStaticBox(), states, _("RTS"), m_settings.Rts, m_rtsOn, m_rtsOff);
    output->Add(states, 1, wxEXPAND | wxALL, 3);
    lines->Add(output, 1, wxEXPAND);
    top->Add(lines, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    page->SetSizer(top);
    return page;
}

wxWindow* wxComPortDlg::MakeTimeoutsPage(wxWindow* book)
{
    auto* page = new wxPanel(book);
    auto* input = new wxStaticBoxSizer(wxVERTICAL, page, _("Input"));
    wxFlexGridSizer* grid = TwoColumnGrid();
    const wxString labels[] = {_("Interval:"), _("Total const:"), _("Total mult:")};
    // The same order as the labels, and the one OnOK relies on: 0 is Ito, 1 is Cto, 2 is Mto.
    const int values[] = {m_settings.Ito, m_settings.Cto, m_settings.Mto};
    for (int i = 0; i < 3; ++i)
    {
        m_timeouts[i] = new wxTextCtrl(input->GetStaticBox(), wxID_ANY, wxString::Format("%d", values[i]));
        AddRow(input->GetStaticBox(), grid, labels[i], m_timeouts[i]);
    }
    input->Add(grid, 1, wxEXPAND | wxALL, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(input, 0, wxEXPAND | wxALL, 6);
    page->SetSizer(top);
    return page;
}

wxWindow* wxComPortDlg::MakeLoggingPage(wxWindow* book)
{
    auto* page = new wxPanel(book);
    auto* file = new wxStaticBoxSizer(wxVERTICAL, page, _("File"));
    wxWindow* box = file->GetStaticBox();
    // The save style accepts a file that does not exist yet. The text field also lets the user
    // empty the path, and OpenComPort starts no trace for an empty one.
    m_log = new wxFilePickerCtrl(box, wxID_ANY, m_settings.Log, _("Select file"),
                                 "LOG files|*.log|All files|*.*", wxDefaultPosition, wxDefaultSize,
                                 wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT | wxFLP_USE_TEXTCTRL);
    file->Add(m_log, 0, wxEXPAND | wxALL, 3);
    m_relative = new wxCheckBox(box, wxID_ANY, _("Make relative path"));
    // Checked each time the dialog opens; the choice is not part of the settings.
    m_relative->SetValue(true);
    file->Add(m_relative, 0, wxALL, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box, wxID_ANY, _("Protocol as:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_logFormat = new wxChoice(box, wxID_ANY);
    m_logFormat->Append(_("Plain ASCII"));
    m_logFormat->Append(_("Hexidecimal dump"));
    // Entry 1 is the hex dump, the same test OnOK makes when it reads the format back.
    m_logFormat->SetSelection(m_settings.LogBin ? 1 : 0);
    row->Add(m_logFormat, 1);
    file->Add(row, 0, wxEXPAND | wxALL, 3);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(file, 0, wxEXPAND | wxALL, 6);
    page->SetSizer(top);
    return page;
}

void wxComPortDlg::OnOK(wxCommandEvent&)
{
    // A choice without an entry for the stored value keeps that value.
    if (m_port->GetSelection() != wxNOT_FOUND)
        m_settings.Port = m_port->GetStringSelection().BeforeFirst(' ');
    if (m_rate->GetSelection() != wxNOT_FOUND)
        m_settings.Rate = LeadingNumber(m_rate->GetStringSelection());
    if (m_bits->GetSelection() != wxNOT_FOUND)
        m_settings.Bits = LeadingNumber(m_bits->GetStringSelection());
    // The index is turned into a code: the third entry, index 2, gives parity code 1.
    if (m_parity->GetSelection() != wxNOT_FOUND)
        m_settings.Parity = kParityOrder[m_parity->GetSelection()];
    // Follows from the parity code and so has to come after it, also when no entry was selected
    // and the stored code stayed.
    m_settings.ParityCheck = m_settings.Parity != 0;
    if (m_stop->GetSelection() != wxNOT_FOUND)
        m_settings.Stop = m_stop->GetSelection();
    m_settings.RtsCts = m_rtsCts->GetValue();
    m_settings.XonXoff = m_xonXoff->GetValue();
    // The old mode goes in along with the button, since the buttons alone cannot tell modes 0, 2
    // and 3 apart.
    m_settings.Dtr = LineMode(m_settings.Dtr, m_dtrOn);
    m_settings.Rts = LineMode(m_settings.Rts, m_rtsOn);
    m_settings.Ito = LeadingNumber(m_timeouts[0]->GetValue());
    m_settings.Cto = LeadingNumber(m_timeouts[1]->GetValue());
    m_settings.Mto = LeadingNumber(m_timeouts[2]->GetValue());
    m_settings.Log = m_log->GetPath();
    m_settings.LogBin = m_logFormat->GetSelection() == 1;
    // Ends the modal loop directly, so the dialog has to be shown with ShowModal.
    EndModal(wxID_OK);
}

void wxComPortDlg::OnLogFile(wxFileDirPickerEvent& event)
{
    if (m_relative->GetValue())
    {
        wxFileName file(event.GetPath());
        // With /home/logs as the working directory, /home/logs/port/a.log becomes port/a.log.
        // OpenLog later resolves such a path against the working directory of that moment.
        file.MakeRelativeTo(wxGetCwd());
        m_log->SetPath(file.GetFullPath()); // the picker's file
    }
    // Lets other handlers of the picker's event run as well.
    event.Skip();
}
