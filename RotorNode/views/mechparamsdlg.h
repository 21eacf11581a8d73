// The dialog of one measurement of a machine's parameters: its date and time, a comment and one value per
// parameter, each with its unit. It reads the tags, their groups and units and writes nothing; the
// parameters page stores what it gives back.
#pragma once

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <vector>

class wxDateTimePickerCtrlUniv;
class wxDb;
class wxGrid;
class wxTextCtrl;

class wxDbMechParamsDlg : public wxDialog
{
public:
    // time invalid: a new measurement; valid: a change of the one at time, whose values (in the order of
    // tagIds, NaN where none) fill the cells. A tag ID without a tags row gets no row.
    wxDbMechParamsDlg(wxWindow* parent, wxDb* db, const std::vector<long>& tagIds, const wxDateTime& time,
                      const std::vector<double>& values);

    // Empties values, then one per row: a cell left as it was shown keeps its stored double, any other
    // cell is read in the locale's notation (or the C one), NaN when empty or no number. How many are
    // numbers.
    int GetValues(std::vector<double>& values) const;
    wxString GetComment() const;

    wxDateTimePickerCtrlUniv* GetDatePicker() const { return m_date; }
    wxTextCtrl* GetCommentCtrl() const { return m_comment; }
    wxGrid* GetGrid() const { return m_grid; }

private:
    void BuildGrid(wxWindow* parent, wxDb* db, const std::vector<long>& tagIds, bool change,
                   const std::vector<double>& values);

    wxDateTimePickerCtrlUniv* m_date = nullptr;
    wxTextCtrl* m_comment = nullptr;
    wxGrid* m_grid = nullptr;
    // Per row: the stored value and the text it was shown as.
    std::vector<double> m_stored;
    std::vector<wxString> m_shown;
};
