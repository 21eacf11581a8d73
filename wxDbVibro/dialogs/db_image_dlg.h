// The picture library dialogs (icons and pictures) in which the user adds, replaces, renames, deletes,
// exports and picks entries, and the entry points that choose a picture file or a library entry.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;
class wxDbVibroImg;

enum
{
    ID_IMAGE_LIST = 3000,
    ID_ICON_SIZE = 3001,
    ID_IMAGE_OK = 5100,
    ID_IMAGE_CANCEL = 5101,
    ID_IMAGE_SAVE = 5102,
    ID_IMAGE_CHANGE = 5110,
    ID_IMAGE_ADD = 5118,
    ID_IMAGE_DELETE = 5119
};

// The path of a picture file the user chose that decodes, or empty.
wxString SelectImageFile(wxWindow* parent);
// The ID of the library entry chosen in the icon (icons true) or picture dialog over table, 0 when cancelled.
long SelectImageFromDb(wxDbVibroImg& table, wxWindow* parent, bool icons);

// What the two dialogs share: the list of library rows and the handlers over the caller's table.
class wxDbPictureDlg : public wxDialog
{
public:
    wxListCtrl* GetList() const { return m_list; }

    void OnAdd(wxCommandEvent& event);
    void OnDel(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnEdit(wxListEvent& event);
    void OnActivate(wxListEvent& event);

protected:
    wxDbPictureDlg(wxWindow* parent, wxDbVibroImg* table, bool icons);
    // Clears the list and fills it again.
    virtual void Refill() = 0;
    // The rows of the where clause at size x size; labels of exactly stored sizes underlined when asked.
    void Fill(const wxString& where, int size, bool underline);
    void BuildLayout(wxChoice* sizeChoice);
    // Places the table on the selected item's row; false without a selection or row.
    bool SelectRow(bool forUpdate);
    long GetSelectedItem() const;

    wxListCtrl* m_list = nullptr;
    wxDbVibroImg* m_table;
    bool m_icons;

private:
    bool LoadRow(long id, bool forUpdate);
    // Commits a write that succeeded; rolls back and reports error for one that failed.
    bool EndWrite(bool written, const wxString& error);

    wxDECLARE_EVENT_TABLE();
};

class wxDbIconDlg : public wxDbPictureDlg
{
public:
    wxDbIconDlg(wxWindow* parent, wxDbVibroImg* table);

    void FillList(int size);
    void OnIconSize(wxCommandEvent& event);

protected:
    void Refill() override;

private:
    int SelectedSize() const;

    wxChoice* m_size = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class wxDbImageDlg : public wxDbPictureDlg
{
public:
    wxDbImageDlg(wxWindow* parent, wxDbVibroImg* table);

    void FillList();

protected:
    void Refill() override;
};
