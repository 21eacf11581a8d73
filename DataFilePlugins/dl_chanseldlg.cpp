/*
 * Lets the user choose channels, an argument and a load range for a reader. The constructor builds
 * the controls, fills them from the reader and disables OK, as nothing is selected yet. Selection
 * events and the two selection buttons end in UpdateSelected, which keeps the counter and the OK
 * button in step with the list. OnOK copies the chosen channel numbers and the range into members
 * and the description into the reader, so GetSelection has its result once the dialog was closed
 * with OK.
 */
#include "DataFilePlugins/dl_chanseldlg.h"

#include "DataFilePlugins/dl_plugin.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>

namespace
{
// The base-10 number of the leading digits of text (blanks before them allowed); value unchanged when the
// text starts with no digit or the number does not fit.
void ReadLeadingNumber(const wxString& text, int& value)
{
    // "  12abc" gives 12, while "-5", "abc" and "3000000000" leave value as it was.
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long number = 0;
    const size_t first = i;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        number = number * 10 + (text[i] - '0');
        // Tested after each digit, so number stays far below the limit of long long however many
        // digits follow.
        if (number > INT_MAX)
            return;
    }
    if (i > first)
        value = static_cast<int>(number);
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDL_ChanSelDlg, wxDialog)
    EVT_LIST_ITEM_SELECTED(wxDL_ChanSelDlg::ID_CHANS, wxDL_ChanSelDlg::OnSelChange)
    EVT_LIST_ITEM_DESELECTED(wxDL_ChanSelDlg::ID_CHANS, wxDL_ChanSelDlg::OnSelChange)
    EVT_BUTTON(wxDL_ChanSelDlg::ID_SELECT_ALL, wxDL_ChanSelDlg::OnSelectAll)
    EVT_BUTTON(wxDL_ChanSelDlg::ID_SELECT_INV, wxDL_ChanSelDlg::OnSelectInv)
    EVT_BUTTON(wxID_OK, wxDL_ChanSelDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxDL_ChanSelDlg::wxDL_ChanSelDlg(wxWindow* parent, DL_Plugin* reader, bool withArgChannels,
                                 const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_reader(reader), m_start(0), m_order(0), m_length(reader->GetCount())
{
    // Fill writes into the controls, so they have to exist first. The size hints come last, when
    // the contents are known, and keep the window from shrinking below what the sizer needs.
    CreateControls();
    Fill(withArgChannels);
    m_ok->Disable();
    GetSizer()->SetSizeHints(this);
}

// Builds two columns: the data fields, load range and buttons on the left, the channel list on the
// right. Controls inside a group are children of its static box, not of the dialog.
void wxDL_ChanSelDlg::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxEXPAND);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data"));
    m_fileName = new wxTextCtrl(data->GetStaticBox(), ID_FILE_NAME, wxString(), wxDefaultPosition,
                                wxSize(200, -1), wxTE_READONLY);
    data->Add(m_fileName, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // The field column takes the spare width while the labels keep theirs.
    grid->AddGrowableCol(1);
    // Adds a label and its field as one row; the two-column grid relies on both being added in
    // this order.
    auto addField = [&](const wxString& label, wxWindow* field)
    {
        grid->Add(new wxStaticText(data->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  5);
        grid->Add(field, 1, wxEXPAND | wxALL, 5);
    };
    wxWindow* box = data->GetStaticBox();
    m_expName = new wxTextCtrl(box, ID_EXP_NAME, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    addField(_("Exp name:"), m_expName);
    m_subName = new wxTextCtrl(box, ID_SUB_NAME, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    addField(_("Sub name:"), m_subName);
    m_descriptionText =
        new wxTextCtrl(box, ID_DESCRIPTION, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    addField(_("Description:"), m_descriptionText);
    m_dateText = new wxTextCtrl(box, ID_DATE, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    addField(_("Date:"), m_dateText);
    m_argument = new wxChoice(box, ID_ARGUMENT);
    addField(_("Argument:"), m_argument);
    m_dataLength =
        new wxTextCtrl(box, ID_DATA_LENGTH, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    addField(_("Length:"), m_dataLength);
    m_step = new wxTextCtrl(box, ID_STEP, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    addField(_("Step:"), m_step);
    data->Add(grid, 0, wxEXPAND);
    left->Add(data, 0, wxEXPAND | wxALL, 5);

    auto* load = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Load"));
    wxWindow* loadBox = load->GetStaticBox();
    auto addLoadField = [&](const wxString& label, int id)
    {
        load->Add(new wxStaticText(loadBox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* field = new wxTextCtrl(loadBox, id, wxString(), wxDefaultPosition, wxSize(60, -1),
                                     id == ID_LENGTH ? 0 : wxTE_RIGHT);
        load->Add(field, 0, wxALL, 5);
        return field;
    };
    m_startText = addLoadField(_("Start:"), ID_START);
    m_orderText = addLoadField(_("Order:"), ID_ORDER);
    m_lengthText = addLoadField(_("Length:"), ID_LENGTH);
    left->Add(load, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ok = new wxButton(this, wxID_OK, _("&OK"));
    buttons->Add(m_ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
    left->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* chans = new wxStaticBoxSizer(wxVERTICAL, this, _("Chans"));
    wxWindow* chansBox = chans->GetStaticBox();
    auto* allRow = new wxBoxSizer(wxHORIZONTAL);
    allRow->Add(new wxStaticText(chansBox, wxID_ANY, _("All chans:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_allChans = new wxTextCtrl(chansBox, ID_ALL_CHANS, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxTE_RIGHT);
    allRow->Add(m_allChans, 1, wxALL, 5);
    chans->Add(allRow, 0, wxEXPAND);
    m_chans = new wxListCtrl(chansBox, ID_CHANS, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    chans->Add(m_chans, 1, wxEXPAND | wxALL, 5);
    auto* selectedRow = new wxBoxSizer(wxHORIZONTAL);
    selectedRow->Add(new wxStaticText(chansBox, wxID_ANY, _("Selected:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     5);
    m_selected = new wxTextCtrl(chansBox, ID_SELECTED, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxTE_RIGHT);
    selectedRow->Add(m_selected, 1, wxALL, 5);
    chans->Add(selectedRow, 0, wxEXPAND);
    chans->Add(new wxButton(chansBox, ID_SELECT_INV, _("Select Inv")), 0, wxEXPAND | wxALL, 5);
    chans->Add(new wxButton(chansBox, ID_SELECT_ALL, _("Select All")), 0, wxEXPAND | wxALL, 5);
    // Proportion 1 here against 0 for the left column gives the channel list the extra width when
    // the dialog is enlarged.
    row->Add(chans, 1, wxEXPAND | wxALL, 5);

    SetSizer(row);
}

// Runs once from the constructor, since it appends to the argument choice and inserts the list
// columns without clearing them. The count in m_allChans includes hidden channels, which the list
// leaves out.
void wxDL_ChanSelDlg::Fill(bool withArgChannels)
{
    m_fileName->SetValue(m_reader->GetFileName());
    m_fileName->Disable();
    const int chanCount = m_reader->GetChanCount();
    m_allChans->SetValue(wxString::Format("%d", chanCount));
    m_allChans->Disable();
    m_selected->SetValue("0");
    m_selected->Disable();

    m_expName->SetValue(m_reader->GetExpName());
    m_subName->SetValue(m_reader->GetSubName());
    m_descriptionText->SetValue(m_reader->GetDescription());
    const wxDateTime date = m_reader->GetDate();
    // An invalid date is shown as empty text, because it cannot be formatted.
    m_dateText->SetValue(date.IsValid() ? date.Format("%x %X") : wxString());

    auto withUnit = [](const wxString& name, const wxString& unit)
    { return unit.empty() ? name : name + " (" + unit + ")"; };
    // Entry 0 is the reader's own argument, asked for with channel -1. Channel i follows as entry
    // i + 1, and GetSelection undoes this shift.
    m_argument->Append(withUnit(m_reader->GetArgName(-1), m_reader->GetArgUnit(-1)));
    if (withArgChannels)
    {
        // Hidden channels are offered here too; skipping one would shift the entries after it away
        // from their channel numbers.
        for (int i = 0; i < chanCount; ++i)
            m_argument->Append(withUnit(m_reader->GetChanName(i), m_reader->GetChanUnit(i)));
    }
    m_argument->SetSelection(0);

    m_dataLength->SetValue(wxString::Format("%ld", static_cast<long>(m_reader->GetCount())));
    m_step->SetValue(wxString::Format("%.6g", m_reader->GetArgStep()));
    m_startText->SetValue(wxString::Format("%ld", static_cast<long>(m_start)));
    m_orderText->SetValue(wxString::Format("%ld", static_cast<long>(m_order)));
    m_lengthText->SetValue(wxString::Format("%ld", static_cast<long>(m_length)));

    m_chans->InsertColumn(0, "#", wxLIST_FORMAT_RIGHT, 30);
    m_chans->InsertColumn(1, _("Name"), wxLIST_FORMAT_LEFT, 80);
    m_chans->InsertColumn(2, _("Unit"), wxLIST_FORMAT_LEFT, 80);
    m_chans->InsertColumn(3, _("Description"), wxLIST_FORMAT_LEFT, 120);
    for (int j = 0; j < chanCount; ++j)
    {
        // From the first hidden channel on, the row number no longer equals the channel number,
        // which is why the item data is needed.
        if (m_reader->IsChanHidden(j))
            continue;
        const long row = m_chans->InsertItem(m_chans->GetItemCount(), wxString::Format("%d", j + 1));
        m_chans->SetItem(row, 1, m_reader->GetChanName(j));
        m_chans->SetItem(row, 2, m_reader->GetChanUnit(j));
        m_chans->SetItem(row, 3, m_reader->GetChanDescription(j));
        // Stores the channel number for OnOK. If channel 1 is hidden, row 1 shows "3" and carries
        // 2.
        m_chans->SetItemData(row, j);
    }
}

// The channel list is the one OnOK stored, empty until then. argChan is read from the choice at
// the time of the call: entry 0 gives -1, the reader's own argument, and entry 3 gives channel 2.
// Pass null when the argument is of no interest.
std::vector<int> wxDL_ChanSelDlg::GetSelection(int* argChan) const
{
    if (argChan)
        *argChan = m_argument->GetSelection() - 1;
    return m_chosen;
}

void wxDL_ChanSelDlg::UpdateSelected()
{
    const int count = m_chans->GetSelectedItemCount();
    m_selected->SetValue(wxString::Format("%d", count));
    // OK is available only with at least one selected row, so m_chosen is not empty after the
    // button was used.
    m_ok->Enable(count > 0);
}

void wxDL_ChanSelDlg::OnSelChange(wxListEvent&)
{
    UpdateSelected();
}

void wxDL_ChanSelDlg::OnSelectAll(wxCommandEvent&)
{
    // The last argument is the mask: only the selected bit changes and the focus stays where it
    // was.
    for (long row = 0; row < m_chans->GetItemCount(); ++row)
        m_chans->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Brings the counter and the button up to date whether or not the platform reports state
    // changes made from code.
    UpdateSelected();
}

void wxDL_ChanSelDlg::OnSelectInv(wxCommandEvent&)
{
    for (long row = 0; row < m_chans->GetItemCount(); ++row)
    {
        // The old state is read row by row just before it is flipped, so one pass is enough.
        const bool selected = m_chans->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
        m_chans->SetItemState(row, selected ? 0 : wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    UpdateSelected();
}

void wxDL_ChanSelDlg::OnOK(wxCommandEvent&)
{
    // Cleared first, so that accepting the dialog again does not add to an earlier choice.
    m_chosen.clear();
    for (long row = 0; row < m_chans->GetItemCount(); ++row)
    {
        // Rows are visited from the top, and Fill added them in channel order, so the numbers come
        // out ascending.
        if (m_chans->GetItemState(row, wxLIST_STATE_SELECTED))
            m_chosen.push_back(static_cast<int>(m_chans->GetItemData(row)));
    }
    // A text without a usable number keeps the member's value: 0 for start and order, the reader's
    // record count for the length, unless an earlier OK changed them.
    ReadLeadingNumber(m_startText->GetValue(), m_start);
    ReadLeadingNumber(m_orderText->GetValue(), m_order);
    ReadLeadingNumber(m_lengthText->GetValue(), m_length);
    // The reader gets the edited description only here, so cancelling leaves it unchanged.
    m_reader->SetDescription(m_descriptionText->GetValue());
    EndModal(wxID_OK);
}
