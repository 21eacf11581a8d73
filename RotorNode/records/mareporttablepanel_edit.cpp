// MaReportTablePanel: adding, changing, deleting and photographing stored reports, each ended with a commit
// or a rollback.
#include "RotorNode/records/mareporttablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/records/offroute_edit_dlg.h"
#include "RotorNode/views/row_selection.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxUtils/reportview.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>

void MaReportTablePanel::OnAdd(wxCommandEvent&)
{
    AddReports();
}

void MaReportTablePanel::BeginInsert()
{
    m_table->ClearMemberVars();
    // Set once for a whole run: InsertReport itself replaces the time and names but leaves the
    // machine and master as they are.
    m_table->MechID = m_node->GetMachine()->ID;
    m_table->SetMaster(m_master);
}

bool MaReportTablePanel::InsertReport(const wxDateTime& time, const wxString& reportId,
                                      const wxString& comment,
                                      const std::function<void(OffrouteDbBase&)>& assign)
{
    wxDb* db = m_table->GetDb();
    // The server numbers the row: a number taken from the highest one would be taken twice when two
    // workstations add at once.
    m_table->ID = 0;
    m_table->SetTime(time);
    if (m_table->HasNames())
    {
        m_table->SetReportId(reportId);
        m_table->SetComment(comment);
    }
    assign(*m_table);
    // Tried in this order, each step only if the one before it worked: insert, fetch the number
    // the server gave, commit. A number of 0 counts as failure, as the grid row could not be tied
    // to its stored row.
    if (m_table->Insert() != wxDB_SUCCESS || (m_table->ID = GetLastInsertedId(m_table.get())) == 0 ||
        !db->CommitTrans())
    {
        // Undoes this report only, since those before it in the run are already committed; the
        // pages' loops go on with the next.
        db->RollbackTrans();
        wxLogError("%s", m_kind.insertError);
        return false;
    }
    EnableRowButtons(true);
    // The new row goes to the end of the list whatever its time; the order by time comes back with
    // the next FillGrid.
    m_grid->AppendRows(1);
    SetRow(m_grid->GetNumberRows() - 1, true);
    return true;
}

void MaReportTablePanel::OnDelete(wxCommandEvent&)
{
    std::vector<int> rows = TargetRows(*m_grid);
    if (rows.empty())
        return;
    const wxString question = m_kind.deleteQuestion + _("Are You sure?");
    if (wxMessageBox(question, _("Confirm deleting"), wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return;
    wxDb* db = m_table->GetDb();
    std::sort(rows.begin(), rows.end());
    // Goes from the last row up, so that removing one does not move those still to go: with rows 2
    // and 5, removing 2 first would turn 5 into 4.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        const SQLUINTEGER id = GetRowId(*row);
        if (id == 0 || !m_table->DeleteWhere("ID=?", wxDbParams().AddULong(id)))
        {
            // None of the run stays deleted: the grid shows the stored rows again.
            db->RollbackTrans();
            FillGrid();
            wxMessageBox(_("Can not del the measurement"), _("Error"), wxOK | wxCENTRE);
            return;
        }
        m_grid->DeleteRows(*row, 1);
    }
    db->CommitTrans();
    if (m_grid->GetNumberRows() == 0)
        EnableRowButtons(false);
    RefreshMachine();
}

void MaReportTablePanel::OnChange(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    if (!ReadRow(row))
        return;
    {
        // The dialog works on the table's record in memory, so cancelling needs no rollback; the
        // next command reads its row again.
        wxDbMechOffrouteDlg dialog(this, m_table.get());
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    wxDb* db = m_table->GetDb();
    if (!m_table->Update() || !db->CommitTrans())
    {
        db->RollbackTrans();
        wxMessageBox(_("Can not update the measurement"), _("Error"), wxOK | wxCENTRE);
        return;
    }
    // The row keeps its place in the list even when its time was changed.
    SetRow(row, false);
    RefreshMachine();
}

void MaReportTablePanel::OnReport(wxCommandEvent&)
{
    // Read afresh for each report, because pages convert amplitudes in place: in units 'G' a value
    // of 19.62 becomes 2, and a second report from the same record would show about 0.2.
    if (!ReadRow(m_grid->GetGridCursorRow()))
        return;
    wxArrayString files;
    const wxString report = WriteReport(files);
    if (report.empty())
        return;
    auto* viewer = new wxHTMLFrame(wxGetTopLevelParent(this), _("Report viewer"), report, files);
    viewer->Show();
}

// Expects a record read by ReadRow with its photo already set. A failed update skips the commit,
// and either failure is rolled back and told to the user with the caller's text.
bool MaReportTablePanel::UpdatePhoto(const wxString& failure)
{
    wxDb* db = m_table->GetDb();
    if (!m_table->Update() || !db->CommitTrans())
    {
        db->RollbackTrans();
        wxMessageBox(failure, _("Error"), wxOK | wxCENTRE);
        return false;
    }
    return true;
}

void MaReportTablePanel::LoadPhoto(const wxString& failure)
{
    wxFileDialog ask(this, _("Load picture ..."), wxString(), wxString(),
                     "BMP files (*.bmp)|*.bmp|PNG files (*.png)|*.png|JPG files (*.jpg)|*.jpg|GIF files "
                     "(*.gif)|*.gif",
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (ask.ShowModal() != wxID_OK)
        return;
    // A picture that cannot be loaded ends the command here, before the stored row is touched.
    if (!m_table->SetPhoto(ask.GetPath()))
    {
        wxMessageBox(_("Can not load the photo!"), _("Error"), wxOK | wxCENTRE);
        return;
    }
    if (UpdatePhoto(failure))
        m_table->ShowPhoto(this, m_node->GetShortName());
}

void MaReportTablePanel::OnPhoto(wxCommandEvent& event)
{
    const bool read = ReadRow(m_grid->GetGridCursorRow());
    // A stored report without a photo goes straight to loading one; the menu is for a report that
    // has one.
    if (!read || m_table->image_size == 0)
    {
        if (read)
            LoadPhoto(_("Can not insert the photo!"));
        return;
    }
    wxMenu menu;
    menu.Append(ID_PHOTO_SHOW, _("Show photo"));
    menu.AppendSeparator();
    menu.Append(ID_PHOTO_REPLACE, _("Replace photo"));
    menu.Append(ID_PHOTO_DELETE, _("Delete photo"));
    wxPoint at = wxDefaultPosition;
    if (auto* button = wxDynamicCast(event.GetEventObject(), wxWindow))
        at = button->GetPosition() + wxPoint(0, button->GetSize().y);
    PopupMenu(&menu, at);
}

// Two of the menu ids equal those of the Report and Chart buttons, but menu and button events are
// of different types, so each reaches its own handler.
void MaReportTablePanel::OnPhotoMenu(wxCommandEvent& event)
{
    if (!ReadRow(m_grid->GetGridCursorRow()))
        return;
    switch (event.GetId())
    {
        case ID_PHOTO_SHOW:
            m_table->ShowPhoto(this, m_node->GetShortName());
            break;
        case ID_PHOTO_REPLACE:
            LoadPhoto(_("Can not update the photo!"));
            break;
        case ID_PHOTO_DELETE:
            // An empty path clears the photo in the record, and UpdatePhoto then stores the row
            // without it.
            m_table->SetPhoto(wxString());
            UpdatePhoto(_("Can not update the photo!"));
            break;
        default:
            break;
    }
}
