// The values of one HTML report: plain values by name, and groups (tables of values by column name) that
// the report template repeats a block for, once per row.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class wxHTMLMaps
{
public:
    using Column = std::vector<wxString>;
    using Group = std::map<wxString, Column>;

    virtual ~wxHTMLMaps() = default;

    void SetValue(const wxString& name, const wxString& value);
    // Each pair as a plain value, replacing a value of the same name.
    void SetValues(const std::map<wxString, wxString>& values);
    // One row is added by appending one value to every column of the group.
    void AddListValue(const wxString& group, const wxString& name, const wxString& value);
    // Replaces the value at row of name in group; false, nothing changed, when there is no such value.
    bool SetListValue(const wxString& group, const wxString& name, int row, const wxString& value);

    // A name without a value answers with its own text, so a template shows what it asked for.
    wxString GetValue(const wxString& name) const;
    wxString GetListValue(const wxString& group, const wxString& name, int row) const;
    // The length of the column whose name sorts first; other columns may be shorter or longer.
    int GetRowCount(const wxString& group) const;

    // For a reader that looks each name up once per group instead of once per cell: null when missing.
    const Group* FindGroup(const wxString& group) const;
    static const Column* FindColumn(const Group& group, const wxString& name);
    const wxString* FindValue(const wxString& name) const;
    static int GetRowCount(const Group& group);

private:
    std::map<wxString, wxString> m_values;
    std::map<wxString, Group> m_groups;
};
