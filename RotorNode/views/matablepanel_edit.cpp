// MaTablePanel: adding, changing and deleting route measurements, each ended with a commit or a rollback.
#include "RotorNode/views/matablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/views/mechmeasdlg.h"
#include "RotorNode/views/row_selection.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include <algorithm>

// Carries the user's edits to the database through the shared m_table record. OnAdd and OnChange
// pass it to a dialog, let the machine object write it, and touch the grid only once the commit
// has succeeded. OnDelete removes grid rows as it goes and refills the grid if a step fails. Where
// the machine's latest measurement may be affected, a refresh is posted to the parent.
void MaTablePanel::OnAdd(wxCommandEvent&)
{
    wxDbMechanism* machine = m_node->GetMachine();
    wxDb* db = m_table->GetDb();
    // m_table still holds the record last read or edited, so its device is cleared before the
    // dialog sees it.
    if (m_table->HasDevice())
        m_table->DeviceName[0] = '\0';
    m_table->DeviceID = 0;
    std::vector<double> values;
    {
        wxDbMechMeasDlg dialog(this, m_node, m_table.get(), true);
        if (dialog.ShowModal() != wxID_OK)
            return;
        // Copied out because the dialog is destroyed at the end of this block, before the store
        // begins.
        values = dialog.GetValues();
    }
    // A failed store skips the commit, and a failure of either one ends in the rollback.
    if (!machine->StoreMeasurement(*m_table, values) || !db->CommitTrans())
    {
        db->RollbackTrans();
        wxMessageBox(_("Can not add the measurement"), _("Error"), wxOK | wxCENTRE);
        return;
    }
    // This may be the first row, and FillGrid, which would enable the buttons, is not run here.
    EnableRowButtons(true);
    m_grid->AppendRows(1);
    SetRow(m_grid->GetNumberRows() - 1, true);
    PostRefresh();
}

void MaTablePanel::OnChange(wxCommandEvent&)
{
    // Works on the cursor's row alone, whatever is selected, unlike OnDelete.
    const int row = m_grid->GetGridCursorRow();
    if (!PositionOnRow(row))
        return;
    wxDbMechanism* machine = m_node->GetMachine();
    wxDb* db = m_table->GetDb();
    // Taken before the dialog gets the record, so that UpdateMeasurement receives the stored time
    // along with the edited fields.
    const wxDateTime oldTime = m_table->GetTime();
    std::vector<double> values;
    {
        wxDbMechMeasDlg dialog(this, m_node, m_table.get(), false);
        if (dialog.ShowModal() != wxID_OK)
            return;
        values = dialog.GetValues();
    }
    if (!machine->UpdateMeasurement(*m_table, values, oldTime) || !db->CommitTrans())
    {
        db->RollbackTrans();
        wxMessageBox(_("Can not update the measurement"), _("Error"), wxOK | wxCENTRE);
        return;
    }
    SetRow(row, false);
    // With 40 as the last measurement's ID, changing 40 posts a refresh and changing 12 does not.
    if (m_table->ID >= machine->GetLastMeasureId())
        PostRefresh();
}

void MaTablePanel::OnDelete(wxCommandEvent&)
{
    std::vector<int> rows = TargetRows(*m_grid);
    if (rows.empty())
        return;
    const wxString question = wxString(_("This will delete selected measurements!\n")) + _("Are You sure?");
    if (wxMessageBox(question, _("Confirm deleting"), wxYES_NO | wxICON_WARNING, this) != wxYES)
        return;
    wxDbMechanism* machine = m_node->GetMachine();
    wxDb* db = m_table->GetDb();
    // Rows are deleted from the bottom up, because DeleteRows moves the later ones. With rows 2
    // and 5, removing 5 leaves 2 in place; removing 2 first would turn 5 into 4.
    std::sort(rows.begin(), rows.end());
    SQLUINTEGER deletedLast = 0;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        // The ID comes from the grid row, so the record must be found and deleted before the row
        // goes.
        if (!PositionOnRow(*row) || !machine->DeleteMeasurement(*m_table))
        {
            // Nothing of the run stays: the state read before it, and the grid of the stored rows.
            db->RollbackTrans();
            machine->LoadLastMeasurement();
            FillGrid();
            // FillGrid does not disable the buttons for an empty list.
            if (m_grid->GetNumberRows() == 0)
                EnableRowButtons(false);
            wxMessageBox(_("Can not del the measurement"), _("Error"), wxOK | wxCENTRE);
            return;
        }
        deletedLast = m_table->ID;
        m_grid->DeleteRows(*row, 1);
    }
    db->CommitTrans();
    if (m_grid->GetNumberRows() == 0)
        EnableRowButtons(false);
    if (deletedLast >= machine->GetLastMeasureId())
        PostRefresh();
}
