/*
 * Lets the user enter or change one set of parameter numbers and hands them back through getters.
 * The constructor derives the mode from time, and BuildGrid accordingly fills the value cells from
 * values or leaves them empty. BuildGrid also looks up each tag and its group for the name, unit
 * and number format, and remembers per row the double and its text. GetValues compares the cells
 * with these, so numbers the user did not touch come back at full precision.
 */
#include "RotorNode/views/mechparamsdlg.h"

#include "RotorNode/machine/machine_report.h"
#include "RotorNode/views/value_editor.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/number_text.h"

#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

namespace
{
// The ID column gets width 0 in BuildGrid: it is not for the user but ties a row to its tag, since
// row numbers and positions in tagIds can differ.
constexpr int kUnitsColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kIdColumn = 2;
} // namespace

wxDbMechParamsDlg::wxDbMechParamsDlg(wxWindow* parent, wxDb* db, const std::vector<long>& tagIds,
                                     const wxDateTime& time, const std::vector<double>& values)
    : wxDialog(parent, wxID_ANY, wxString())
{
    const bool change = time.IsValid();
    SetTitle(change ? _("Edit measurement") : _("New measurement"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    wxWindow* box = general->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 4, 4);
    fields->AddGrowableCol(1);
    m_date = new wxDateTimePickerCtrlUniv(box, wxID_ANY, change ? time : wxDateTime::Now(), wxDefaultPosition,
                                          wxDefaultSize, wxBORDER_NONE, wxDP_DROPDOWN);
    // No later day can be picked.
    m_date->SetRange(wxInvalidDateTime, wxDateTime::Now());
    m_comment = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(250, -1), wxTE_MULTILINE);
    fields->Add(new wxStaticText(box, wxID_ANY, _("Meas Date:")), 0, wxALIGN_CENTRE_VERTICAL);
    fields->Add(m_date, 1, wxEXPAND);
    fields->Add(new wxStaticText(box, wxID_ANY, _("Comment:")), 0, wxALIGN_CENTRE_VERTICAL);
    fields->Add(m_comment, 1, wxEXPAND);
    general->Add(fields, 0, wxEXPAND | wxALL, 4);
    top->Add(general, 0, wxEXPAND | wxALL, 4);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data"));
    // Creates m_grid inside the static box, so it must run before the grid is added to the sizer.
    BuildGrid(data->GetStaticBox(), db, tagIds, change, values);
    data->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    top->Add(data, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(top);
    // Called once the sizer is complete, so that the smallest window size covers all the controls.
    top->SetSizeHints(this);
    Fit();
}

void wxDbMechParamsDlg::BuildGrid(wxWindow* parent, wxDb* db, const std::vector<long>& tagIds, bool change,
                                  const std::vector<double>& values)
{
    m_grid = new wxGrid(parent, wxID_ANY);
    // Starts without rows, because only the lookups below tell how many tags exist.
    m_grid->CreateGrid(0, 3, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetRowLabelSize(80);
    m_grid->EnableDragGridSize(false);
    m_grid->SetColLabelValue(kUnitsColumn, _("Units"));
    m_grid->SetColLabelValue(kValueColumn, _("Value"));
    m_grid->SetColLabelValue(kIdColumn, wxString());
    m_grid->SetColSize(kUnitsColumn, 80);
    m_grid->SetColSize(kValueColumn, 80);
    m_grid->SetColSize(kIdColumn, 0);

    // One tag object and one group object serve all rows; each pass sets a new where clause and
    // queries again.
    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx group(db, false, 0, 0);
    for (size_t i = 0; i < tagIds.size(); ++i)
    {
        tags.SetWhereClause("ID=?", wxDbParams().AddLong(tagIds[i]));
        // From a skipped tag on, rows lag behind i: with tagIds 5, 6, 7 and no tag 6, tag 7 has i
        // = 2 but row 1.
        if (!tags.Query() || !tags.GetNext())
            continue;
        m_grid->AppendRows(1);
        const int row = m_grid->GetNumberRows() - 1;
        m_grid->SetRowLabelValue(row, tags.GetShortName());
        // Declared inside the loop, so a tag whose group is not found gets an empty format and not
        // that of the tag before it.
        wxString format;
        group.SetWhereClause("ID=?", wxDbParams().AddULong(tags.GroupID));
        if (group.Query() && group.GetNext())
        {
            m_grid->SetCellValue(row, kUnitsColumn, group.GetUnitName());
            format = group.GetFormat();
        }
        m_grid->SetReadOnly(row, kUnitsColumn);
        m_grid->SetCellValue(row, kIdColumn, wxString::Format("%ld", tagIds[i]));
        m_grid->SetCellAlignment(row, kValueColumn, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellEditor(row, kValueColumn, new wxMeasureValueEditor);
        // values runs parallel to tagIds, hence the index i and not row. A list shorter than
        // tagIds leaves the remaining cells empty.
        const double value =
            change && i < values.size() ? values[i] : std::numeric_limits<double>::quiet_NaN();
        const wxString text = std::isnan(value) ? wxString() : FormatParameter(format, value);
        m_grid->SetCellValue(row, kValueColumn, text);
        // Both lists grow only when a row was appended, so GetValues can index them by row.
        m_stored.push_back(value);
        m_shown.push_back(text);
    }
    m_grid->SetMinSize(m_grid->GetBestSize());
}

// Reads the cells without changing the dialog. The results follow the grid rows, so a skipped tag
// has no entry, not even NaN.
int wxDbMechParamsDlg::GetValues(std::vector<double>& values) const
{
    values.clear();
    int numbers = 0;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        const auto i = static_cast<size_t>(row);
        const wxString text = m_grid->GetCellValue(row, kValueColumn);
        double value = std::numeric_limits<double>::quiet_NaN();
        // An unchanged text gives back the double behind it: 1.23456 shown as "1.23" stays
        // 1.23456. An emptied cell goes on to the parser and ends as NaN.
        if (!text.empty() && text == m_shown[i])
            value = m_stored[i];
        else if (!TextToNumber(text, value))
            value = std::numeric_limits<double>::quiet_NaN();
        // NaN entries are pushed but not counted; a result of 0 means that no cell holds a number.
        numbers += std::isnan(value) ? 0 : 1;
        values.push_back(value);
    }
    return numbers;
}

wxString wxDbMechParamsDlg::GetComment() const
{
    return m_comment->GetValue();
}
