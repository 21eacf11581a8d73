// The set editor's measurements, the computation of bands and base levels, and the results grid.
#include "main/alarms/leveldlg.h"

#include "main/alarms/level_bands.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/plant/db_decibels.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/number_text.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace
{
// Selection 0 and "nothing selected" (-1) both fall through to 'A'.
char LetterOf(int selection)
{
    return selection == 1 ? 'V' : selection == 2 ? 'S' : 'A';
}

// The result of the conversion is not looked at, so value starts at 0 rather than undefined.
double CellNumber(const wxGrid& grid, int row, int col)
{
    double value = 0;
    TextToNumber(grid.GetCellValue(row, col), value);
    return value;
}
} // namespace

// Rebuilds the grid from the database; when the query fails, the grid stays empty.
void wxLevelDlg::FillMeasurements()
{
    if (m_measurements->GetNumberRows() > 0)
        m_measurements->DeleteRows(0, m_measurements->GetNumberRows());
    m_archive->SetWhereClause("TAGID IN (SELECT ID FROM tags WHERE GroupID = ?) AND Type = 1",
                              wxDbParams().AddULong(m_groupId));
    // Ordering by time also fixes the row numbers, which m_shownRow refers to.
    m_archive->SetOrderByClause("Time");
    if (!m_archive->Query())
        return;
    while (m_archive->GetNext())
    {
        const int row = m_measurements->GetNumberRows();
        m_measurements->AppendRows(1);
        // ComputeBaseLevel takes a row when this cell is not empty, so every measurement starts
        // out included.
        m_measurements->SetCellValue(row, LEVELDLG_COL_USE, "1");
        m_tags->SetWhereClause("ID = ?", wxDbParams().AddULong(m_archive->TAGID));
        // A measurement whose tag cannot be read is still listed, with a placeholder name.
        const bool tagged = m_tags->Query() && m_tags->GetNext();
        m_measurements->SetCellValue(row, LEVELDLG_COL_TAG, tagged ? m_tags->GetShortName() : _("Unknown"));
        const wxDateTime time = DateTimeFromColumn(m_archive->Time);
        m_measurements->SetCellValue(row, LEVELDLG_COL_DATE, time.IsValid() ? time.Format() : wxString());
        m_measurements->SetCellValue(row, LEVELDLG_COL_DESCRIPTION, m_archive->GetReason());
        // LoadRowVector and ComputeBaseLevel parse this text back into the key of the vector to
        // load, so it has to stay a plain number.
        m_measurements->SetCellValue(row, LEVELDLG_COL_ID, wxString::Format("%u", m_archive->ID));
        // Relies on the columns from tag to ID being adjacent; the use column is left editable.
        for (int col = LEVELDLG_COL_TAG; col <= LEVELDLG_COL_ID; ++col)
            m_measurements->SetReadOnly(row, col);
    }
}

// This is the letter stored in the set, which can differ from the choice control until
// ComputeBaseLevel copies that over. A set without a letter counts as 'A'.
char wxLevelDlg::GetSetLetter() const
{
    return m_set->AVS[0] ? m_set->AVS[0] : 'A';
}

// Works in two stages: the controls are read and the bands divided first, and a failure there
// returns false with m_set untouched. Then the band values of the ticked measurements are summed
// and turned into levels, which replace those of the set.
bool wxLevelDlg::ComputeBaseLevel()
{
    const char letter = LetterOf(m_avs->GetSelection());
    const bool byMax = m_byMax->GetValue();
    const bool inDb = m_inDb->GetValue();
    double fMin = 0, fMax = 0;
    if (!TextToNumber(m_fMin->GetValue(), fMin) || !TextToNumber(m_fMax->GetValue(), fMax))
        return false;
    const bool logarithmic = m_quantizing->GetSelection() != 0;
    std::vector<double> edges;
    if (!DivideBands(fMin, fMax, logarithmic, m_bands->GetValue(), m_octave->GetSelection(), edges))
    {
        // A division too fine for a stored set is said; a range that divides into nothing is not.
        if (logarithmic && fMin > 0 && fMin < fMax)
            wxLogError(_("An alarm set holds at most %d bands!"), maxLevelBands);
        return false;
    }
    // N bands have N + 1 edges. For logarithmic bands the count is taken back from the edges just
    // made, so the control shows what was really divided.
    const int bands = static_cast<int>(edges.size()) - 1;
    if (logarithmic)
        m_bands->SetValue(bands);

    std::vector<double> sums(edges.size(), 0.0);
    int count = 0;
    const int rows = m_measurements->GetNumberRows();
    // Without rows no window is opened, and the loop that dereferences progress does not run
    // either.
    std::optional<wxProgressDialog> progress;
    if (rows > 0)
        progress.emplace(_("Compute base level"), _("Working, please wait ..."), rows, this,
                         wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_SMOOTH);
    std::vector<double> values(edges.size(), 0.0);
    for (int row = 0; row < rows; ++row)
    {
        unsigned long id = 0;
        if (!m_measurements->GetCellValue(row, LEVELDLG_COL_USE).empty() &&
            m_measurements->GetCellValue(row, LEVELDLG_COL_ID).ToULong(&id))
        {
            m_archive->ID = static_cast<SQLUINTEGER>(id);
            // A vector that does not load, or whose bands cannot be computed, adds to neither sums
            // nor count, so the two stay in step.
            if (m_vector->Load(m_archive.get()) &&
                m_vector->ComputeBandRms(edges.data(), bands, values.data(), letter))
            {
                for (size_t i = 0; i < sums.size(); ++i)
                    sums[i] += values[i];
                ++count;
            }
        }
        // Unticked rows advance the window too, so it reaches its maximum. Aborting only ends the
        // summing: the levels are then made from the rows added so far, and the method still
        // succeeds.
        if (!progress->Update(row + 1, wxEmptyString))
            break;
    }
    std::vector<double> warning, alarm;
    LevelsFromSums(sums, count, m_warningFactor, m_alarmFactor, warning, alarm);
    // The levels go in as linear values even when decibels are chosen; InDb only decides how they
    // are shown and typed.
    m_set->SetLevels(static_cast<int>(edges.size()), edges.data(), warning.data(), alarm.data());
    // Clears the whole field so that nothing of an earlier text remains behind the letter.
    std::memset(m_set->AVS, 0, sizeof(m_set->AVS));
    m_set->AVS[0] = letter;
    m_set->IsByMax = byMax ? 1 : 0;
    m_set->InDb = inDb ? 1 : 0;
    return true;
}

// Converts a linear level for display: with decibels on, 100 times the zero level becomes 20 *
// log10(100) = 40. Levels below the zero level show as 0, which also keeps a level of 0 away from
// the logarithm.
double wxLevelDlg::ShownLevel(double level)
{
    if (!m_set->InDb)
        return level;
    const double ref = m_decibels->GetZeroLevel(GetSetLetter());
    return level < ref ? 0 : 20 * std::log10(level / ref);
}

// An edge row has only its frequency editable; the two level cells stay locked.
void wxLevelDlg::SetEdgeRow(int row, double edge)
{
    m_results->SetRowLabelValue(row, wxString());
    m_results->SetCellValue(row, 0, NumberToText(edge, 1));
    // The grid takes ownership of renderers and editors, so each cell gets its own new pair and
    // nothing is deleted here.
    m_results->SetCellRenderer(row, 0, new wxGridCellFloatRenderer(-1, 1));
    m_results->SetCellEditor(row, 0, new wxGridCellFloatEditor(-1, 1));
    m_results->SetReadOnly(row, 1);
    m_results->SetReadOnly(row, 2);
}

// The opposite of an edge row: the frequency cell is locked and the levels can be edited. band
// counts from 0, its label from 1.
void wxLevelDlg::SetBandRow(int row, int band, double warning, double alarm)
{
    m_results->SetRowLabelValue(row, wxString::Format("%d", band + 1));
    m_results->SetReadOnly(row, 0);
    const double levels[] = {ShownLevel(warning), ShownLevel(alarm)};
    for (int col = 1; col <= 2; ++col)
    {
        // Three significant digits, so 12.345 becomes 12.3; ReadResults later parses the cell's
        // text.
        m_results->SetCellValue(row, col, wxString::Format("%.3g", levels[col - 1]));
        m_results->SetCellRenderer(row, col, new wxGridCellFloatRenderer(-1, 3));
        m_results->SetCellEditor(row, col, new wxGridCellFloatEditor(-1, 3));
    }
}

// Edges and bands alternate: 3 bands give 7 rows, with the edges in rows 0, 2, 4 and 6 and the
// bands in rows 1, 3 and 5. CheckEdges and ReadResults depend on this layout.
void wxLevelDlg::FillResults()
{
    if (m_results->GetNumberRows() > 0)
        m_results->DeleteRows(0, m_results->GetNumberRows());
    const sLevelSet& levels = m_set->GetLevels();
    // Cast before subtracting: a set without edges gives -1 and leaves the grid empty, where the
    // unsigned size would wrap round.
    const int bands = static_cast<int>(levels.edges.size()) - 1;
    if (bands < 0)
        return;
    m_results->AppendRows(2 * bands + 1);
    for (int row = 0; row < m_results->GetNumberRows(); ++row)
        for (int col = 0; col < 3; ++col)
            m_results->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
    for (int i = 0; i < bands; ++i)
    {
        SetEdgeRow(2 * i, levels.edges[i]);
        SetBandRow(2 * i + 1, i, levels.warning[i], levels.alarm[i]);
    }
    // The last edge closes the last band and has no band row after it.
    SetEdgeRow(2 * bands, levels.edges[bands]);
}

// Looks at the edges as typed in the grid, not at those in the set, so it can be asked before
// ReadResults stores them.
bool wxLevelDlg::CheckEdges() const
{
    std::vector<double> edges;
    for (int row = 0; row < m_results->GetNumberRows(); row += 2)
        edges.push_back(CellNumber(*m_results, row, 0));
    return EdgesAboveFirst(edges);
}

// The inverse of FillResults: takes the edited cells back into the set, with the levels made
// linear again.
void wxLevelDlg::ReadResults()
{
    // 7 rows give 3 bands. An empty grid or a single edge gives 0, and the set is left as it is;
    // the back() calls below need at least one band.
    const int bands = (m_results->GetNumberRows() - 1) / 2;
    if (bands < 1)
        return;
    std::vector<double> edges, warning, alarm;
    const bool inDb = m_set->InDb != 0;
    const double ref = m_decibels->GetZeroLevel(GetSetLetter());
    // Undoes ShownLevel: 40 dB becomes 10^2 = 100 times the zero level.
    const auto level = [inDb, ref](double shown) { return inDb ? std::pow(10.0, shown / 20) * ref : shown; };
    for (int i = 0; i < bands; ++i)
    {
        edges.push_back(CellNumber(*m_results, 2 * i, 0));
        warning.push_back(level(CellNumber(*m_results, 2 * i + 1, 1)));
        alarm.push_back(level(CellNumber(*m_results, 2 * i + 1, 2)));
    }
    edges.push_back(CellNumber(*m_results, 2 * bands, 0));
    // The set keeps one level per edge, so the last band's levels are repeated for the closing
    // edge. AtEdges would plot nothing if the counts differed.
    warning.push_back(warning.back());
    alarm.push_back(alarm.back());
    m_set->SetLevels(static_cast<int>(edges.size()), edges.data(), warning.data(), alarm.data());
}
