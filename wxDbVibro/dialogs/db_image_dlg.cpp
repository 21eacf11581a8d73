/*
 * Runs the icon and picture libraries over one table object owned by the caller, which serves as
 * cursor, write buffer and result. Fill queries the rows into the list and keeps each row's ID as
 * item data; the handlers load a row again by that ID before they change, export or return it.
 * Database writes end in EndWrite, and an add, change or delete that succeeds then rebuilds the
 * list through Refill. The base constructor makes just the list, so a derived one must call
 * BuildLayout and then fill. After OK the table stands on the chosen row.
 */
#include "wxDbVibro/dialogs/db_image_dlg.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/stored_picture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <memory>

// The icon dialog's table chains to this one, and the picture dialog, which has none of its own,
// uses it directly. Cancel has no entry because BuildLayout makes it the escape button, which
// wxDialog handles.
wxBEGIN_EVENT_TABLE(wxDbPictureDlg, wxDialog)
    EVT_BUTTON(ID_IMAGE_ADD, wxDbPictureDlg::OnAdd)
    EVT_BUTTON(ID_IMAGE_DELETE, wxDbPictureDlg::OnDel)
    EVT_BUTTON(ID_IMAGE_CHANGE, wxDbPictureDlg::OnChange)
    EVT_BUTTON(ID_IMAGE_SAVE, wxDbPictureDlg::OnSave)
    EVT_BUTTON(ID_IMAGE_OK, wxDbPictureDlg::OnOK)
    EVT_LIST_END_LABEL_EDIT(ID_IMAGE_LIST, wxDbPictureDlg::OnEdit)
    EVT_LIST_ITEM_ACTIVATED(ID_IMAGE_LIST, wxDbPictureDlg::OnActivate)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxDbIconDlg, wxDbPictureDlg)
    EVT_CHOICE(ID_ICON_SIZE, wxDbIconDlg::OnIconSize)
wxEND_EVENT_TABLE()

namespace
{
// Whether an image of the file at path decodes within the bounds of stored pictures.
bool FileDecodes(const wxString& path)
{
    return DecodePictureFile(path) != nullptr;
}
} // namespace

// The filters just narrow the listing; whether the file decodes decides. Cancelling and a file
// that doesn't decode both give an empty path, but the second also logs an error.
wxString SelectImageFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, _("Choose an image file"), wxString(), wxString(),
                        _("All Files (*.*)|*.*|JPEG files (*.jpg)|*.jpg|GIF files (*.gif)|*.gif|BMP files "
                          "(*.bmp)|*.bmp|ICO files (*.ico)|*.ico|PNG Files (*.png)|*.png"),
                        wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const wxString path = dialog.GetPath();
    if (FileDecodes(path))
        return path;
    wxLogError(_("Invalid Image file \"%s\"!"), path);
    return wxString();
}

// The dialog is destroyed on return, but table belongs to the caller and still holds the row that
// OnOK loaded. After a cancel it is left wherever the last query put it.
long SelectImageFromDb(wxDbVibroImg& table, wxWindow* parent, bool icons)
{
    std::unique_ptr<wxDbPictureDlg> dialog;
    if (icons)
        dialog = std::make_unique<wxDbIconDlg>(parent, &table);
    else
        dialog = std::make_unique<wxDbImageDlg>(parent, &table);
    return dialog->ShowModal() == ID_IMAGE_OK ? static_cast<long>(table.ID) : 0;
}

// Doesn't fill the list: Refill is pure virtual here and can't be called from this constructor,
// and the buttons that Fill looks up don't exist yet.
wxDbPictureDlg::wxDbPictureDlg(wxWindow* parent, wxDbVibroImg* table, bool icons)
    : wxDialog(parent, wxID_ANY, icons ? _("Icons") : _("Images"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_table(table), m_icons(icons)
{
    m_list = new wxListCtrl(this, ID_IMAGE_LIST, wxDefaultPosition, wxSize(300, 300),
                            (icons ? wxLC_SMALL_ICON : wxLC_ICON) | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS |
                                wxLC_ALIGN_LEFT);
}

// Must run before the first Fill, which finds the buttons by id and would get null without them.
// sizeChoice is null in the picture dialog.
void wxDbPictureDlg::BuildLayout(wxChoice* sizeChoice)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 1, wxEXPAND | wxALL, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (sizeChoice)
        column->Add(sizeChoice, 0, wxALL, 5);
    column->Add(new wxButton(this, ID_IMAGE_ADD, _("Add")), 0, wxALL, 5);
    column->Add(new wxButton(this, ID_IMAGE_DELETE, _("Delete")), 0, wxALL, 5);
    column->Add(new wxButton(this, ID_IMAGE_CHANGE, _("Change")), 0, wxALL, 5);
    column->Add(new wxButton(this, ID_IMAGE_SAVE, _("Save")), 0, wxALL, 5);
    column->AddStretchSpacer();
    column->Add(new wxButton(this, ID_IMAGE_CANCEL, _("Cancel")), 0, wxALL, 5);
    column->Add(new wxButton(this, ID_IMAGE_OK, _("OK")), 0, wxALL, 5);
    row->Add(column, 0, wxEXPAND | wxALL, 4);
    // Esc and the window's close box now act like the Cancel button.
    SetEscapeId(ID_IMAGE_CANCEL);
    SetSizerAndFit(row);
    // The fitted size becomes the minimum, so resizing can't cut off the column of buttons.
    SetMinSize(GetSize());
}

// Rebuilds the list from the database: where picks icons or pictures, and size is the side of the
// square each is drawn in.
void wxDbPictureDlg::Fill(const wxString& where, int size, bool underline)
{
    m_list->ClearAll();
    auto* images = new wxImageList(size, size, true, 1);
    // The control takes ownership of the new image list and frees the one it owned. The list must
    // suit the view style: icon sizes up to 32 go to the small-icon view, the 256 of pictures to
    // the normal one.
    m_list->AssignImageList(images, size <= 32 ? wxIMAGE_LIST_SMALL : wxIMAGE_LIST_NORMAL);
    m_table->SetWhereClause(where);
    m_table->Query();
    for (long i = 0; m_table->GetNextWithImage(); ++i)
    {
        bool resized = false;
        const std::unique_ptr<wxBitmap> bitmap = m_table->GetBitmap(size, size, &resized);
        // A row that yields no bitmap is still listed by its name, so it can be renamed, replaced
        // or deleted.
        if (bitmap)
        {
            m_list->InsertItem(i, m_table->GetShortName(), images->Add(*bitmap));
            if (underline && !resized)
            {
                wxFont font = m_list->GetFont();
                font.SetUnderlined(true);
                m_list->SetItemFont(i, font);
            }
        }
        else
            m_list->InsertItem(i, m_table->GetShortName());
        // The handlers find the row again by this ID, as an item's position says nothing about the
        // row in the database.
        m_list->SetItemData(i, static_cast<long>(m_table->ID));
    }
    const bool any = m_list->GetItemCount() > 0;
    for (int id : {ID_IMAGE_DELETE, ID_IMAGE_CHANGE, ID_IMAGE_OK})
        FindWindow(id)->Enable(any);
    if (!m_icons)
        FindWindow(ID_IMAGE_SAVE)->Enable(any);
    // Selecting the first item gives the buttons a row to act on straight after filling.
    if (any)
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Starting at -1 searches from the top. The result is -1 when nothing is selected, and the list
// allows one selection at most.
long wxDbPictureDlg::GetSelectedItem() const
{
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Replaces the where clause and result set that Fill left on the table. It returns false when the
// query fails or the row no longer exists, for example after a delete from elsewhere.
bool wxDbPictureDlg::LoadRow(long id, bool forUpdate)
{
    m_table->SetWhereClause("ID = ?", wxDbParams().AddLong(id));
    return m_table->Query(forUpdate) && m_table->GetNextWithImage();
}

bool wxDbPictureDlg::SelectRow(bool forUpdate)
{
    const long item = GetSelectedItem();
    return item >= 0 && LoadRow(static_cast<long>(m_list->GetItemData(item)), forUpdate);
}

void wxDbPictureDlg::OnAdd(wxCommandEvent&)
{
    const wxString path = SelectImageFile(this);
    if (path.empty())
        return;
    // The table may still hold the last row read, so its members are cleared before the new entry
    // is built in them.
    m_table->ClearMemberVars();
    m_table->SetShortName(_("Untitled"));
    if (!m_table->LoadFromFile(path, m_icons))
    {
        wxLogError(_("Load Image \"%s\" Error!"), path);
        return;
    }
    // The image is bound after it has been loaded and before the write; the change and rename
    // handlers keep to the same order.
    m_table->BindImage();
    if (!EndWrite(m_table->Insert() == wxDB_SUCCESS, _("Image file insert Error!")))
        return;
    Refill();
    const long item = m_list->FindItem(-1, _("Untitled"));
    // Opens the label of the new entry for typing; the name given there is saved by OnEdit.
    if (item >= 0)
        m_list->EditLabel(item);
}

// Puts a new image into the selected row and leaves its name alone. The first test spares the user
// the file dialog when nothing is selected.
void wxDbPictureDlg::OnChange(wxCommandEvent&)
{
    if (GetSelectedItem() < 0)
        return;
    const wxString path = SelectImageFile(this);
    // The row is read for update after the file dialog has closed, so it isn't held while the user
    // browses.
    if (path.empty() || !SelectRow(true))
        return;
    if (!m_table->LoadFromFile(path, m_icons))
    {
        wxLogError(_("Load Image \"%s\" Error!"), path);
        return;
    }
    m_table->BindImage();
    if (EndWrite(m_table->Update(), _("Update Error!")))
        Refill();
}

void wxDbPictureDlg::OnDel(wxCommandEvent&)
{
    // Filling the list leaves the table past its last row, so the selected row must be loaded
    // before Delete can apply to it.
    if (!SelectRow(true))
        return;
    if (EndWrite(m_table->Delete(), _("Image file delete Error!")))
        Refill();
}

void wxDbPictureDlg::OnEdit(wxListEvent& event)
{
    const wxString label = event.GetLabel();
    if (label.empty() || event.IsEditCancelled())
        return;
    // Goes by the item in the event, not by the selection, since that is the label that was
    // edited.
    if (!LoadRow(static_cast<long>(m_list->GetItemData(event.GetIndex())), true))
        return;
    // Names are cut to 62 characters: a label of 70 loses its last 8.
    m_table->SetShortName(label.Left(62));
    m_table->BindImage();
    EndWrite(m_table->Update(), _("Update Error!"));
}

// Ends the transaction on the table's own connection, so each write stands alone. Callers refill
// only on true, after the commit.
bool wxDbPictureDlg::EndWrite(bool written, const wxString& error)
{
    wxDb* db = m_table->GetDb();
    if (!written)
    {
        db->RollbackTrans();
        wxLogError("%s", error);
        return false;
    }
    db->CommitTrans();
    return true;
}

void wxDbPictureDlg::OnSave(wxCommandEvent&)
{
    if (GetSelectedItem() < 0)
        return;
    wxFileDialog dialog(this, _("Save as image file"), wxString(), wxString(),
                        m_icons ? _("ICO files (*.ico)|*.ico|BMP files (*.bmp)|*.bmp|PNG Files (*.png)|*.png")
                                : _("JPEG files (*.jpg)|*.jpg|GIF files (*.gif)|*.gif|BMP files "
                                    "(*.bmp)|*.bmp|PNG Files (*.png)|*.png"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK || !SelectRow(true))
        return;
    const wxString path = dialog.GetPath();
    const std::unique_ptr<wxBitmap> bitmap = m_table->GetBitmap(-1, -1);
    if (!bitmap)
    {
        wxLogError(_("Invalid Image file \"%s\"!"), path);
        return;
    }
    // Both arrays must keep the order of the filters in the dialog above. Filter 1 of a picture is
    // GIF, filter 1 of an icon BMP. The format follows the filter and not the extension typed; an
    // index out of range leaves BMP.
    const wxBitmapType iconTypes[] = {wxBITMAP_TYPE_ICO, wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG};
    const wxBitmapType pictureTypes[] = {wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_BMP,
                                         wxBITMAP_TYPE_PNG};
    const int index = dialog.GetFilterIndex();
    wxBitmapType type = wxBITMAP_TYPE_BMP;
    if (m_icons && index >= 0 && index < 3)
        type = iconTypes[index];
    else if (!m_icons && index >= 0 && index < 4)
        type = pictureTypes[index];
    if (!bitmap->ConvertToImage().SaveFile(path, type))
        wxLogError(m_icons ? _("Imige file save error!") : _("Image file save Error!"));
}

// Loads the selected row again because the table may stand elsewhere. If it can't be read, the
// dialog stays open.
void wxDbPictureDlg::OnOK(wxCommandEvent&)
{
    if (SelectRow(true))
        EndModal(ID_IMAGE_OK);
}

// Activating an item counts as pressing OK; OnOK doesn't look at the event, so a bare one will do.
void wxDbPictureDlg::OnActivate(wxListEvent&)
{
    wxCommandEvent ok(wxEVT_BUTTON, ID_IMAGE_OK);
    OnOK(ok);
}

wxDbIconDlg::wxDbIconDlg(wxWindow* parent, wxDbVibroImg* table) : wxDbPictureDlg(parent, table, true)
{
    m_size = new wxChoice(this, ID_ICON_SIZE, wxDefaultPosition, wxSize(72, -1));
    const int sizes[] = {16, 24, 32};
    // Each entry carries its side in pixels as client data, a number stored in the pointer and not
    // an address, so SelectedSize needn't parse the text.
    for (int size : sizes)
        m_size->Append(wxString::Format("%dx%d", size, size),
                       reinterpret_cast<void*>(static_cast<wxIntPtr>(size)));
    // SetSelection sends no event, so the list is filled explicitly below with the same size, 16.
    m_size->SetSelection(0);
    BuildLayout(m_size);
    FillList(16);
}

int wxDbIconDlg::SelectedSize() const
{
    const int selection = m_size->GetSelection();
    return selection < 0 ? 16
                         : static_cast<int>(reinterpret_cast<wxIntPtr>(m_size->GetClientData(selection)));
}

void wxDbIconDlg::FillList(int size)
{
    Fill("IsIcon=1", size, true);
}

void wxDbIconDlg::Refill()
{
    FillList(SelectedSize());
}

void wxDbIconDlg::OnIconSize(wxCommandEvent&)
{
    const int size = SelectedSize();
    m_list->ClearAll();
    // The limit of 32 is the one Fill uses to pick the image list, so view and images agree. The
    // list is emptied before the style changes and filled afterwards.
    m_list->SetSingleStyle(wxLC_SMALL_ICON, size <= 32);
    m_list->SetSingleStyle(wxLC_ICON, size > 32);
    FillList(size);
}

wxDbImageDlg::wxDbImageDlg(wxWindow* parent, wxDbVibroImg* table) : wxDbPictureDlg(parent, table, false)
{
    BuildLayout(nullptr);
    FillList();
}

void wxDbImageDlg::FillList()
{
    // At 256 Fill assigns the normal image list, which fits the wxLC_ICON style the base
    // constructor gives when icons is false.
    Fill("IsIcon=0", 256, false);
}

void wxDbImageDlg::Refill()
{
    FillList();
}
