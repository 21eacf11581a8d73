// The channel selection dialog over an open reader: its header texts, the channels to load, the argument
// channel and the range of records, and the description, which it writes back into the reader.
#pragma once

#include <wx/dialog.h>

#include <vector>

class DL_Plugin;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class wxDL_ChanSelDlg : public wxDialog
{
public:
    enum
    {
        ID_ALL_CHANS = 10001,
        ID_CHANS = 10002,
        ID_SELECTED = 10003,
        ID_SELECT_INV = 10004,
        ID_SELECT_ALL = 10005,
        ID_FILE_NAME = 10006,
        ID_EXP_NAME = 10007,
        ID_SUB_NAME = 10008,
        ID_DESCRIPTION = 10009,
        ID_DATE = 10010,
        ID_ARGUMENT = 10011,
        ID_DATA_LENGTH = 10012,
        ID_STEP = 10013,
        ID_START = 10014,
        ID_ORDER = 10015,
        ID_LENGTH = 10016,
    };

    // withArgChannels: the argument choice lists the channels after the reader's own argument. The reader
    // must stay open while the dialog exists.
    wxDL_ChanSelDlg(wxWindow* parent, DL_Plugin* reader, bool withArgChannels, const wxString& title);

    // The chosen channel indices in list order; argChan, when given, receives the chosen argument: -1 for the
    // reader's own, i for channel i.
    std::vector<int> GetSelection(int* argChan) const;
    int GetStart() const { return m_start; }
    int GetOrder() const { return m_order; }
    int GetLength() const { return m_length; }

private:
    void CreateControls();
    void Fill(bool withArgChannels);
    void UpdateSelected();

    void OnSelChange(wxListEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectInv(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    DL_Plugin* m_reader;
    int m_start;
    int m_order;
    int m_length;
    std::vector<int> m_chosen;

    wxTextCtrl* m_fileName = nullptr;
    wxTextCtrl* m_expName = nullptr;
    wxTextCtrl* m_subName = nullptr;
    wxTextCtrl* m_descriptionText = nullptr;
    wxTextCtrl* m_dateText = nullptr;
    wxChoice* m_argument = nullptr;
    wxTextCtrl* m_dataLength = nullptr;
    wxTextCtrl* m_step = nullptr;
    wxTextCtrl* m_startText = nullptr;
    wxTextCtrl* m_orderText = nullptr;
    wxTextCtrl* m_lengthText = nullptr;
    wxTextCtrl* m_allChans = nullptr;
    wxListCtrl* m_chans = nullptr;
    wxTextCtrl* m_selected = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_EVENT_TABLE();
};
