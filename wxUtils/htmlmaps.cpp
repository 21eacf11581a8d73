#include "wxUtils/htmlmaps.h"

void wxHTMLMaps::SetValue(const wxString& name, const wxString& value)
{
    m_values[name] = value;
}

void wxHTMLMaps::AddListValue(const wxString& group, const wxString& name, const wxString& value)
{
    m_groups[group][name].push_back(value);
}

wxString wxHTMLMaps::GetValue(const wxString& name) const
{
    const auto value = m_values.find(name);
    return value == m_values.end() ? name : value->second;
}

wxString wxHTMLMaps::GetListValue(const wxString& group, const wxString& name, int row) const
{
    const auto table = m_groups.find(group);
    if (table == m_groups.end())
        return name;
    const auto column = table->second.find(name);
    if (column == table->second.end() || row < 0 || static_cast<size_t>(row) >= column->second.size())
        return name;
    return column->second[row];
}

int wxHTMLMaps::GetRowCount(const wxString& group) const
{
    const auto table = m_groups.find(group);
    if (table == m_groups.end() || table->second.empty())
        return 0;
    return static_cast<int>(table->second.begin()->second.size());
}
