// The dialog "Machine Template": a template's name, comment, scheme picture and points, edited over the
// table's row buffer. OK puts them into the buffer only when every point ID and the picture file are valid;
// the list dialog writes them.
#pragma once

#include <wx/dialog.h>

class wxDbMechTemplate;
class wxGrid;
class wxHelpEvent;
class wxStaticBitmap;
class wxTextCtrl;

enum
{
    ID_TEMPLATE_GRID = 4110,
    ID_TEMPLATE_INSERT = 5109,
    ID_TEMPLATE_LOAD = 5110,
    ID_TEMPLATE_ADD = 5118,
    ID_TEMPLATE_DELETE = 5119,
    ID_TEMPLATE_UP = 5120,
    ID_TEMPLATE_DOWN = 5121
};

class wxMechTemplateDlg : public wxDialog
{
public:
    // The table stays the caller's.
    wxMechTemplateDlg(wxWindow* parent, wxDbMechTemplate* table);

    // Shows the picture file at path and takes it at OK; false, with nothing changed, when it does not
    // decode.
    bool ChoosePicture(const wxString& path);
    // The longest point ID: 3 while the setting "Default collector" holds 1 or is not set, else 7.
    static int GetMaxPointIdLength();

    wxGrid* GetGrid() const { return m_grid; }
    wxTextCtrl* GetNameCtrl() const { return m_name; }
    wxTextCtrl* GetCommentCtrl() const { return m_comment; }
    wxStaticBitmap* GetPictureCtrl() const { return m_picture; }

private:
    void OnLoadPicture(wxCommandEvent& event);
    void OnAddRow(wxCommandEvent& event);
    void OnInsertRow(wxCommandEvent& event);
    void OnDeleteRows(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxHelpEvent& event);

    // A new row: current, selected and open for its ID.
    void StartRow(int row);
    void SetIdEditor(int row);
    // Exchanges the cells of the current row and row to, which becomes current.
    void MoveCurrentRow(int to);
    void EnableRowButtons();
    // Makes cell (row, 0) current and opens it for editing.
    void EditIdCell(int row);

    wxDbMechTemplate* m_table;
    wxTextCtrl* m_name;
    wxTextCtrl* m_comment;
    wxStaticBitmap* m_picture;
    wxGrid* m_grid;
    // The picture file chosen while the editor is open; empty when none.
    wxString m_picturePath;
    int m_maxIdLength;

    wxDECLARE_EVENT_TABLE();
};
