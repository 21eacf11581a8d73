/*
 * Edits a tree node's name, description, icon and, when it has no view panel, its image, together
 * with any properties panel the node supplies. The constructor fills the controls from the node,
 * and FillImages loads the image lists then and again after a choice from the library. List
 * entries carry the images row ID as client data, which is how a selection is restored and read
 * back. OnOK lets the panel validate first and then copies the controls into the node; OnCancel
 * copies nothing. Changes to the description pass through a length check of their own.
 */
#include "RotorNode/nodebase/nodedlg.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "wxCurva/windows/help_key.h"
#include "wxDbVibro/dialogs/db_image_dlg.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

// Callers of the dialog test for exactly these results.
static_assert(wxID_OK == 5100 && wxID_CANCEL == 5101, "OK ends with 5100, Cancel with 5101");

namespace
{
// Typing stops at these lengths, well inside the columns' widths.
constexpr unsigned long maxNameLength = 48;
constexpr unsigned long maxDescriptionLength = 68;
constexpr int border = 2;

// The ID itself is stored as the pointer value. It points at nothing and must not be dereferenced
// or freed.
void* IdToClientData(SQLUINTEGER id)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
}

// The images row ID of the control's selection; 0 when nothing is selected.
SQLUINTEGER SelectedId(const wxItemContainer* control)
{
    // A missing control counts as no selection.
    if (!control || control->GetSelection() == wxNOT_FOUND)
        return 0;
    return static_cast<SQLUINTEGER>(
        reinterpret_cast<std::uintptr_t>(control->GetClientData(control->GetSelection())));
}

// Selects the entry whose client data is id; false when there is none.
bool SelectById(wxItemContainer& control, long id)
{
    for (unsigned i = 0; i < control.GetCount(); ++i)
    {
        if (reinterpret_cast<std::uintptr_t>(control.GetClientData(i)) == static_cast<std::uintptr_t>(id))
        {
            control.SetSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void AddLabel(wxFlexGridSizer& grid, wxWindow* parent, const wxString& text,
              int align = wxALIGN_CENTER_VERTICAL)
{
    grid.Add(new wxStaticText(parent, wxID_ANY, text), 0, align | wxALL, border);
}

void AddSelectButton(wxFlexGridSizer& grid, wxWindow* parent, wxWindowID id, const wxString& tooltip)
{
    auto* button = new wxBitmapButton(parent, id, GetResourceBitmap("IDC_BMP_PROP", wxART_EDIT, 16));
    button->SetToolTip(tooltip);
    grid.Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
}
} // namespace

wxNodeDlg::wxNodeDlg(wxWindow* parent, wxWindowID id, const wxString& title, wxTreeNodeBase* node)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE), m_node(node)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General information"));
    wxStaticBox* box = general->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(1);

    // Comes before the first use of m_nodeType, whose name also heads the parameters box further
    // down.
    m_node->RefreshNodeType();
    const wxString typeName = m_node->m_nodeType->GetShortName();

    AddLabel(*grid, box, _("Type:"));
    // The list has a single entry, so the type is shown but cannot be changed here.
    auto* type = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxSize(300, -1));
    type->Append(typeName);
    type->SetSelection(0);
    grid->Add(type, 0, wxEXPAND | wxALL, border);
    // The sizer fills its three columns in the order items are added, so a row without a button
    // needs an empty label to keep the next row aligned.
    AddLabel(*grid, box, wxString());

    AddLabel(*grid, box, _("Name:"));
    m_name = new wxTextCtrl(box, wxID_ANY, m_node->GetShortName());
    m_name->SetMaxLength(maxNameLength);
    grid->Add(m_name, 0, wxEXPAND | wxALL, border);
    AddLabel(*grid, box, wxString());

    AddLabel(*grid, box, _("Desc:"), wxALIGN_TOP);
    m_description = new wxTextCtrl(box, ID_NODE_DESCRIPTION, m_node->GetLongName(), wxDefaultPosition,
                                   wxSize(-1, 48), wxTE_MULTILINE);
    // Read back from the control, so that later length comparisons use the text in the form the
    // control reports it.
    m_acceptedDescription = m_description->GetValue();
    grid->Add(m_description, 0, wxEXPAND | wxALL, border);
    AddLabel(*grid, box, wxString());

    AddLabel(*grid, box, _("Icon:"));
    m_icon = new wxBitmapComboBox(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_READONLY);
    {
        // The inner block ends the table object as soon as the list is filled.
        wxDbVibroImg images(m_node->m_db, true);
        FillImages(images, m_node->m_treeRow->IconID, true);
    }
    grid->Add(m_icon, 0, wxEXPAND | wxALL, border);
    AddSelectButton(*grid, box, ID_NODE_SELECT_ICON, _("Select Icon"));

    // A node with a view panel gets no image list, so code that uses m_picture has to ask
    // HasViewPanel first, as OnOK does.
    if (!m_node->HasViewPanel())
    {
        AddLabel(*grid, box, _("Image:"));
        m_picture = new wxChoice(box, wxID_ANY);
        {
            wxDbVibroImg images(m_node->m_db, true);
            FillImages(images, m_node->m_treeRow->ImageID, false);
        }
        grid->Add(m_picture, 0, wxEXPAND | wxALL, border);
        AddSelectButton(*grid, box, ID_NODE_SELECT_IMAGE, _("Select Image"));
    }
    general->Add(grid, 1, wxEXPAND);
    top->Add(general, 0, wxEXPAND | wxALL, 5);

    // The node may return no panel; the parameters box is then left out and OnOK has nothing more
    // to validate.
    m_panel = m_node->CreatePropertiesPanel(this);
    if (m_panel)
    {
        auto* parameters =
            new wxStaticBoxSizer(wxVERTICAL, this, _("Parameters for the ") + "\"" + typeName + "\"");
        parameters->Add(m_panel, 1, wxEXPAND);
        top->Add(parameters, 1, wxEXPAND | wxALL, 5);
    }

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    // Escape must not throw away what was typed; the close box still cancels (wxID_CANCEL).
    SetEscapeId(wxID_NONE);
    // Fitting comes after all controls are added, because the dialog's size is computed from them.
    SetSizerAndFit(top);
    BindHelpKey(*this, node && node->IsMachinery() ? kMachineHelpTopic : kNodeHelpTopic);
}

// Rebuilds one of the two lists from the images table and selects selectedId in it. If the query
// fails, the icon list ends up empty and the image list keeps just its "Not selected" entry. With
// icons false, m_picture must exist.
void wxNodeDlg::FillImages(wxDbVibroImg& table, long selectedId, bool icons)
{
    table.SetWhereClause("IsIcon=?", wxDbParams().AddULong(icons ? 1 : 0));
    const bool queried = table.Query();
    if (icons)
    {
        m_icon->Clear();
        while (queried && table.GetNextWithImage())
        {
            const std::unique_ptr<wxBitmap> bitmap = table.GetBitmap(16, 16);
            // Rows whose bitmap cannot be made are left out of the icon list.
            if (bitmap && bitmap->IsOk())
                m_icon->Append(table.GetShortName(), *bitmap, IdToClientData(table.ID));
        }
        // Icons have no "Not selected" entry, so an ID that is not found falls back to the first
        // icon, and OK then stores that icon's ID.
        if (!SelectById(*m_icon, selectedId) && m_icon->GetCount() > 0)
            m_icon->SetSelection(0);
        return;
    }
    m_picture->Clear();
    // Added first with ID 0, so a stored 0 finds it by ID and an unknown ID falls back to it at
    // position 0.
    m_picture->Append(_("Not selected"), IdToClientData(0));
    while (queried && table.GetNext())
        m_picture->Append(table.GetShortName(), IdToClientData(table.ID));
    if (!SelectById(*m_picture, selectedId))
        m_picture->SetSelection(0);
}

void wxNodeDlg::SelectFromLibrary(bool icons)
{
    wxDbVibroImg images(m_node->m_db, true);
    const long id = SelectImageFromDb(images, this, icons);
    // The list is read anew, so a row it did not hold before can be selected too. A result of 0
    // leaves list and selection as they were.
    if (id != 0)
        FillImages(images, id, icons);
}

void wxNodeDlg::OnSelectIcon(wxCommandEvent&)
{
    SelectFromLibrary(true);
}

void wxNodeDlg::OnSelectImage(wxCommandEvent&)
{
    SelectFromLibrary(false);
}

void wxNodeDlg::OnOK(wxCommandEvent&)
{
    // A refusal keeps the dialog open, before anything of the general fields has reached the node.
    if (m_panel && !m_panel->Validate())
        return;
    m_node->SetShortName(m_name->GetValue());
    m_node->SetLongName(m_description->GetValue());
    m_node->m_treeRow->IconID = SelectedId(m_icon);
    // ImageID is reset to 0 for a node with a view panel, as there is no list to take it from.
    m_node->m_treeRow->ImageID = m_node->HasViewPanel() ? 0 : SelectedId(m_picture);
    EndModal(wxID_OK);
}

void wxNodeDlg::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void wxNodeDlg::OnDescriptionText(wxCommandEvent& event)
{
    // A multi-line control of this toolkit takes no length limit, and its text must not change while it
    // reports a change: a text that grew past the limit is put back once the report is over. A change
    // that does not lengthen the text is always taken, so a longer stored text can still be edited down.
    const wxString text = m_description->GetValue();
    // With the limit of 68, growing from 68 to 69 characters is refused. A stored text of 80 may
    // shrink to 79, which becomes the new accepted length, so going back to 80 is refused.
    if (text.length() <= maxDescriptionLength || text.length() <= m_acceptedDescription.length())
        m_acceptedDescription = text;
    else
        CallAfter(&wxNodeDlg::RestoreDescription);
    event.Skip();
}

void wxNodeDlg::RestoreDescription()
{
    // The call is deferred, so the text may have been shortened or already restored by now; a
    // difference of zero or less means there is nothing to take back.
    const long added = static_cast<long>(m_description->GetValue().length()) -
                       static_cast<long>(m_acceptedDescription.length());
    if (added <= 0)
        return;
    // The caret goes back to where the refused characters were typed.
    const long insertion = m_description->GetInsertionPoint();
    // ChangeValue sends no text event, so OnDescriptionText is not entered again.
    m_description->ChangeValue(m_acceptedDescription);
    // Pasting 3 characters at position 10 leaves the caret at 13, and 13 - 3 puts it back at 10.
    // The clamp keeps the result inside the restored text.
    m_description->SetInsertionPoint(std::clamp(insertion - added, 0L, m_description->GetLastPosition()));
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxNodeDlg, wxDialog)
    EVT_BUTTON(ID_NODE_SELECT_ICON, wxNodeDlg::OnSelectIcon)
    EVT_BUTTON(ID_NODE_SELECT_IMAGE, wxNodeDlg::OnSelectImage)
    EVT_BUTTON(wxID_OK, wxNodeDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, wxNodeDlg::OnCancel)
    EVT_TEXT(ID_NODE_DESCRIPTION, wxNodeDlg::OnDescriptionText)
wxEND_EVENT_TABLE()
