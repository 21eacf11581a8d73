// The panel's fault-frequency commands: stepping the current set, hiding all, the check list of sets and
// the sets of a bearing from the catalogue.

#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/popupwindow.h"
#include "platform/odbc/connection.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/dialogs/db_bearing_dlg.h"
#include "wxDbVibro/plant/db_bearings.h"

#include <wx/checklst.h>

// Moves the current set, which is visible while it is current even if its shown flag is off. Both
// ShowFaultSet calls are transient, so stepping through the sets leaves the user's ticks as they
// were.
void wxMultiVectPanel::StepCurrentFaultSet(int direction)
{
    const int count = static_cast<int>(m_faultSets.size());
    const int next = StepFaultSet(m_currentFaultSet, count, direction);
    if (next == m_currentFaultSet)
        return;
    // The set being left disappears unless it was ticked to stay.
    if (m_currentFaultSet >= 0 && !m_faultSets[m_currentFaultSet].shown)
        ShowFaultSet(static_cast<unsigned>(m_currentFaultSet), false, true);
    // The index changes before the second call because UpdateFaultTexts, called from there,
    // decides by it which labels are visible.
    m_currentFaultSet = next;
    ShowFaultSet(static_cast<unsigned>(next), true, true);
    Chart().Refresh();
}

void wxMultiVectPanel::OnPrevFaultFrequency(wxCommandEvent&)
{
    StepCurrentFaultSet(-1);
}

void wxMultiVectPanel::OnNextFaultFrequency(wxCommandEvent&)
{
    StepCurrentFaultSet(1);
}

void wxMultiVectPanel::OnHideFaultFrequencies(wxCommandEvent&)
{
    // This also clears the current set, so no set stays visible through being current.
    ShowAllFaultSets(false);
    Chart().Refresh();
}

// Rows are appended in the order of m_faultSets, and the handlers below use a row number directly
// as a set index. The tick reflects the lasting shown flag; the current set is marked by the
// selection instead.
void wxMultiVectPanel::OnCheckFaultFrequencies(wxCommandEvent&)
{
    auto* popup = new PopupWindowDestroyed(this, wxBORDER_NONE | wxPU_CONTAINS_CONTROLS);
    auto* list = new wxCheckListBox(popup, ID_VECTOR_CHECK_FAULTS);
    for (const FaultFreqSet& set : m_faultSets)
    {
        const unsigned row = static_cast<unsigned>(list->Append(FaultSetRow(set)));
        list->Check(row, set.shown);
    }
    if (m_currentFaultSet >= 0 && m_currentFaultSet < static_cast<int>(m_faultSets.size()))
        list->SetSelection(m_currentFaultSet);
    PopupTable(popup, list, wxString(), ID_VECTOR_CHECK_FAULTS, 0);
}

void wxMultiVectPanel::OnFaultSetChecked(wxCommandEvent& event)
{
    const int row = event.GetInt();
    if (row < 0 || row >= static_cast<int>(m_faultSets.size()))
        return;
    FaultFreqSet& set = m_faultSets[row];
    set.shown = !set.shown;
    // The current set is on the chart whatever its flag says, so only the flag changes. If it was
    // unticked, its lines go when another set becomes current.
    if (row != m_currentFaultSet)
    {
        ShowFaultSet(static_cast<unsigned>(row), set.shown, true);
        Chart().Refresh();
    }
}

void wxMultiVectPanel::OnFaultSetSelected(wxCommandEvent& event)
{
    // Selections caused by opening the list come back as wxNOT_FOUND and end here, so opening the
    // table does not change the current set.
    const int row = SelectedRow(event);
    if (row < 0 || row >= static_cast<int>(m_faultSets.size()))
        return;
    if (m_currentFaultSet >= 0 && m_currentFaultSet < static_cast<int>(m_faultSets.size()) &&
        !m_faultSets[m_currentFaultSet].shown)
        ShowFaultSet(static_cast<unsigned>(m_currentFaultSet), false, true);
    m_currentFaultSet = row;
    ShowFaultSet(static_cast<unsigned>(row), true, true);
    Chart().Refresh();
}

void wxMultiVectPanel::OnAddBearing(wxCommandEvent&)
{
    if (!m_db || !m_db->TableExists("bearnmarks"))
        return;
    wxDbVibroBearnM bearings(m_db, false);
    bearings.ClearMemberVars();
    const int id = SelectBearing(bearings, this);
    // AddBearingMarks only stores the sets; their labels and lines appear with the DrawFaultLines
    // call below.
    if (id != 0)
        AddBearingMarks(id);
    const wxVectorData* active = ActiveVector();
    DrawFaultLines(active ? active->GetBlock().F0 : 0);
}
