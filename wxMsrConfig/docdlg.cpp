/*
 * Edits the current row of a document table in place. The constructor fills the controls from the
 * row, and OK checks the path, loads or renames the file and copies the other fields back. Neither
 * step inserts or updates the row, so the caller has to do that after wxID_OK. The table is only
 * borrowed and must outlive the dialog.
 */
#include "wxMsrConfig/docdlg.h"

#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxMsrConfig/doc_categories.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
// In bytes, and already too big itself: 1048575 is loaded without a question, 1048576 asks first.
constexpr wxFileOffset kLargestStored = 1048576;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDocDlg, wxDialog)
    EVT_BUTTON(wxID_OK, wxDocDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

wxDocDlg::wxDocDlg(wxWindow* parent, wxDbNodeDocs* table, const wxString& titleSuffix)
    : wxDialog(parent, wxID_ANY, _("Doc.") + titleSuffix), m_table(table)
{
    SetIcon(GetDocIcon());
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Properties"));
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(5, 2, 4, 4);
    grid->AddGrowableCol(1);
    const auto label = [area, grid](const wxString& text, int flags)
    { grid->Add(new wxStaticText(area, wxID_ANY, text + ":"), 0, flags); };

    label(_("File"), wxALIGN_CENTER_VERTICAL);
    m_file = new wxFilePickerCtrl(area, wxID_ANY, m_table->GetFile(), wxFileSelectorPromptStr,
                                  wxFileSelectorDefaultWildcardStr, wxDefaultPosition, wxSize(320, -1),
                                  wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    grid->Add(m_file, 1, wxEXPAND);

    label(_("Category"), wxALIGN_CENTER_VERTICAL);
    const wxArrayString& names = GetDocCategories();
    m_category = new wxChoice(area, wxID_ANY);
    for (size_t i = 1; i < names.size(); ++i)
        m_category->Append(names[i]);
    // The list leaves out "All", so category 1 sits at index 0: type 3 selects index 2, and OnOK
    // adds the 1 again. A type outside 1 to 5 shows the first category.
    const unsigned type = m_table->Type;
    m_category->SetSelection(type >= 1 && type <= 5 ? static_cast<int>(type - 1) : 0);
    grid->Add(m_category, 1, wxEXPAND);

    label(_("Author"), wxALIGN_CENTER_VERTICAL);
    m_author = new wxTextCtrl(area, wxID_ANY, m_table->GetAuthor());
    grid->Add(m_author, 1, wxEXPAND);

    label(_("Comment"), wxALIGN_TOP);
    m_comment = new wxTextCtrl(area, wxID_ANY, m_table->GetComment(), wxDefaultPosition, wxSize(-1, 48),
                               wxTE_MULTILINE);
    grid->Add(m_comment, 1, wxEXPAND);

    grid->AddSpacer(0);
    m_link = new wxCheckBox(area, wxID_ANY, _("Only link"));
    m_link->SetToolTip(_("Store only extern link to the file"));
    // Size 0 marks a document kept as a link. Only a new row, with ID 0, may still choose between
    // link and content.
    m_link->SetValue(m_table->Size == 0);
    m_link->Enable(m_table->ID == 0);
    grid->Add(m_link);

    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
}

void wxDocDlg::Refuse()
{
    wxBell();
    m_file->SetFocus();
}

// Replaces the standard OK handling, so the dialog stays open unless EndModal is called here.
void wxDocDlg::OnOK(wxCommandEvent&)
{
    const wxString path = m_file->GetPath();
    bool link = m_link->GetValue();
    const bool isFile = wxFileExists(path);
    const bool isFolder = wxDirExists(path);
    // A link may lead to a file or a folder, but it must exist. Stored content needs a file
    // extension: "report" is refused and "report.pdf" passes.
    if (path.empty() || (!link && wxFileName(path).GetExt().empty()) || (link && !isFile && !isFolder))
    {
        Refuse();
        return;
    }
    // With an unchanged path the file is not read again, so the other fields can be edited even
    // when it is no longer there.
    if (path != m_table->GetFile())
    {
        if (isFile)
        {
            if (!link && wxFileName::GetSize(path) >= kLargestStored)
            {
                const int answer = wxMessageBox(_("The document looks too big to insert it into DB.\n") +
                                                    _("Do you want use it as external link?"),
                                                _("Warning"), wxYES_NO | wxCANCEL | wxICON_WARNING, this);
                if (answer == wxCANCEL)
                    return;
                // No gives up the whole dialog, while Cancel only returns to it.
                if (answer == wxNO)
                {
                    EndModal(wxID_CANCEL);
                    return;
                }
                // Ticked as well, so the choice still shows if loading fails and the dialog stays
                // open.
                m_link->SetValue(true);
                link = true;
            }
            if (!m_table->LoadFile(path, link))
            {
                Refuse();
                return;
            }
        }
        else
        {
            // A new document needs a file to load. An existing one just takes the new path.
            if (!link && m_table->ID == 0)
            {
                Refuse();
                return;
            }
            m_table->SetFile(path);
            // A new row gets here only as a link to a folder, which LoadFile has not handled, so
            // its time is set to now.
            if (m_table->ID == 0)
                SetTimeColumn(m_table->Time, wxDateTime::Now());
        }
    }
    m_table->Type = static_cast<SQLUINTEGER>(m_category->GetSelection() + 1);
    m_table->SetAuthor(m_author->GetValue());
    m_table->SetComment(m_comment->GetValue());
    EndModal(wxID_OK);
}
