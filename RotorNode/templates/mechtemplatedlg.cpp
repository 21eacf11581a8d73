/*
 * Edits one template held in the row buffer of the caller's table. The constructor copies names,
 * picture and points from the buffer into the controls, and the buttons then change only the
 * controls and m_picturePath. OnOK checks the IDs, loads a newly chosen picture and only then
 * copies lists and texts back, so a refused OK leaves the buffer as it was. Writing to the
 * database is left to the caller.
 */
#include "RotorNode/templates/mechtemplatedlg.h"

#include "RotorNode/templates/mechtemplate.h"
#include "RotorNode/templates/picture_fit.h"
#include "RotorNode/templates/template_help.h"
#include "wxCurva/windows/help_key.h"
#include "wxDbVibro/dialogs/db_image_dlg.h"
#include "wxDbVibro/ui/stored_picture.h"
#include "wxUtils/settingsui.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxMechTemplateDlg, wxDialog)
    EVT_BUTTON(ID_TEMPLATE_LOAD, wxMechTemplateDlg::OnLoadPicture)
    EVT_BUTTON(ID_TEMPLATE_ADD, wxMechTemplateDlg::OnAddRow)
    EVT_BUTTON(ID_TEMPLATE_INSERT, wxMechTemplateDlg::OnInsertRow)
    EVT_BUTTON(ID_TEMPLATE_DELETE, wxMechTemplateDlg::OnDeleteRows)
    EVT_BUTTON(ID_TEMPLATE_UP, wxMechTemplateDlg::OnUp)
    EVT_BUTTON(ID_TEMPLATE_DOWN, wxMechTemplateDlg::OnDown)
    EVT_BUTTON(wxID_OK, wxMechTemplateDlg::OnOK)
    EVT_HELP(wxID_ANY, wxMechTemplateDlg::OnHelp)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// This is both the minimum size of the picture control and the box the stored picture is fitted
// into.
const wxSize kPictureBox(480, 280);

wxBitmap ArrowBitmap(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_MAKE_CLIENT_ID_FROM_STR("wxART_OTHER_C"));
}
} // namespace

// A missing setting or a value converting to 1 gives 3; a 2, or a text that is no number, gives 7.
int wxMechTemplateDlg::GetMaxPointIdLength()
{
    const wxVariant collector = wxSettingsUI::GetValue("Default collector");
    long value = 0;
    return collector.IsNull() || (collector.Convert(&value) && value == 1) ? 3 : 7;
}

// The ID limit is read once here, so the cell editors and the check in OnOK agree for as long as
// the dialog is open.
wxMechTemplateDlg::wxMechTemplateDlg(wxWindow* parent, wxDbMechTemplate* table)
    : wxDialog(parent, wxID_ANY, _("Machine Template")), m_table(table), m_maxIdLength(GetMaxPointIdLength())
{
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    wxWindow* generalBox = general->GetStaticBox();
    auto* texts = new wxFlexGridSizer(2);
    texts->AddGrowableCol(1);
    m_name = new wxTextCtrl(generalBox, wxID_ANY, m_table->GetShortName());
    // This limit counts characters, while SetShortName limits the bytes after conversion; the
    // comment field and SetLongName differ in the same way.
    m_name->SetMaxLength(31);
    m_comment = new wxTextCtrl(generalBox, wxID_ANY, m_table->GetLongName());
    m_comment->SetMaxLength(120);
    texts->Add(new wxStaticText(generalBox, wxID_ANY, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    texts->Add(m_name, 1, wxEXPAND | wxALL, 4);
    texts->Add(new wxStaticText(generalBox, wxID_ANY, _("Comment:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    texts->Add(m_comment, 1, wxEXPAND | wxALL, 4);
    general->Add(texts, 0, wxEXPAND);

    auto* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    m_picture = new wxStaticBitmap(generalBox, wxID_ANY, wxNullBitmap, wxDefaultPosition, kPictureBox);
    m_picture->SetMinSize(kPictureBox);
    // The picture is decoded at its own size first, because the fitted size is worked out from it.
    // If GetFitSize gives one, a second decoding produces the scaled picture, which can again be
    // null.
    if (std::unique_ptr<wxBitmap> picture = m_table->GetBitmap(-1, -1))
    {
        wxSize fitted;
        if (GetFitSize(*picture, kPictureBox, fitted))
            picture = m_table->GetBitmap(fitted.GetWidth(), fitted.GetHeight());
        if (picture)
            m_picture->SetBitmap(*picture);
    }
    pictureRow->Add(m_picture, 0, wxALL, 4);
    pictureRow->Add(new wxButton(generalBox, ID_TEMPLATE_LOAD, _("Load\nfrom file")), 0, wxALL, 4);
    general->Add(pictureRow, 0, wxEXPAND);

    auto* points = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Points"));
    wxWindow* pointsBox = points->GetStaticBox();
    m_grid = new wxGrid(pointsBox, ID_TEMPLATE_GRID, wxDefaultPosition, wxSize(340, 160));
    // A point needs both an ID and a name, so the shorter list sets the number of rows.
    const int rows = static_cast<int>(std::min(m_table->PointIDs.size(), m_table->PointNames.size()));
    // Selecting whole rows lets OnDeleteRows work from GetSelectedRows.
    m_grid->CreateGrid(rows, 2, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelValue(0, _("ID"));
    m_grid->SetColLabelValue(1, _("Point name"));
    m_grid->SetColSize(0, 50);
    m_grid->SetColSize(1, 400);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->DisableDragGridSize();
    for (int row = 0; row < rows; ++row)
    {
        m_grid->SetCellValue(row, 0, m_table->PointIDs[row]);
        m_grid->SetCellValue(row, 1, m_table->PointNames[row]);
        SetIdEditor(row);
    }
    // An empty grid has no row 0 to select.
    if (rows > 0)
        m_grid->SelectRow(0);
    auto* rowButtons = new wxBoxSizer(wxVERTICAL);
    rowButtons->Add(new wxButton(pointsBox, ID_TEMPLATE_ADD, _("Add")), 0, wxEXPAND | wxALL, 4);
    rowButtons->Add(new wxButton(pointsBox, ID_TEMPLATE_INSERT, _("Insert")), 0, wxEXPAND | wxALL, 4);
    rowButtons->Add(new wxButton(pointsBox, ID_TEMPLATE_DELETE, _("Delete")), 0, wxEXPAND | wxALL, 4);
    rowButtons->Add(new wxBitmapButton(pointsBox, ID_TEMPLATE_UP, ArrowBitmap(wxART_GO_UP)), 0, wxALL, 4);
    rowButtons->Add(new wxBitmapButton(pointsBox, ID_TEMPLATE_DOWN, ArrowBitmap(wxART_GO_DOWN)), 0, wxALL, 4);
    points->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    points->Add(rowButtons, 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(general, 0, wxEXPAND | wxALL, 4);
    top->Add(points, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    BindHelpKey(*this);
    // The buttons are looked up by their IDs, so this call has to come after they are created.
    EnableRowButtons();
}

// The decoded bitmap is only for display. OnOK reads the file again from the remembered path, so
// the file must still be there then.
bool wxMechTemplateDlg::ChoosePicture(const wxString& path)
{
    const std::unique_ptr<wxBitmap> picture = DecodePictureFile(path);
    if (!picture || !picture->IsOk())
        return false;
    FitBitmapToWindow(m_picture, *picture);
    m_picturePath = path;
    return true;
}

void wxMechTemplateDlg::OnLoadPicture(wxCommandEvent&)
{
    const wxString path = SelectImageFile(this);
    // An empty path means nothing was chosen, and an earlier choice stays in force.
    if (!path.empty())
        ChoosePicture(path);
}

void wxMechTemplateDlg::OnOK(wxCommandEvent&)
{
    // A cell still open for editing counts with what it shows.
    m_grid->DisableCellEditControl();
    // The rows are collected in local lists, so a bad ID further down leaves those of the table
    // untouched.
    wxArrayString ids;
    wxArrayString names;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        const wxString id = m_grid->GetCellValue(row, 0);
        // With a limit of 3, "12" and "123" pass, while an empty ID and "1234" stop at their row
        // and open that cell. The cell editor limits only typing, so a longer ID that came from
        // the table is caught here.
        if (id.empty() || static_cast<int>(id.length()) > m_maxIdLength)
        {
            EditIdCell(row);
            wxBell();
            return;
        }
        ids.Add(id);
        names.Add(m_grid->GetCellValue(row, 1));
    }
    // Loading the picture is the last step here that can refuse, so it comes before the other
    // fields change. A file that was displayed can still fail, for example when it is larger than
    // kTemplatePictureFileBytes. The dialog then stays open for another choice.
    if (!m_picturePath.empty() && !m_table->LoadPictureFile(m_picturePath))
    {
        wxLogError(_("Load Image \"%s\" Error!"), m_picturePath);
        return;
    }
    m_table->PointIDs = ids;
    m_table->PointNames = names;
    m_table->SetShortName(m_name->GetValue());
    m_table->SetLongName(m_comment->GetValue());
    EndModal(wxID_OK);
}

void wxMechTemplateDlg::OnHelp(wxHelpEvent& event)
{
    ForwardHelp(*this, event, kTemplateHelpTopic);
}
