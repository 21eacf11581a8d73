/*
 * Keeps report values in ordered maps and answers lookups in two styles: the value getters fall
 * back to the requested name, while the Find functions return null. The pointers they return lead
 * into the maps themselves, so they hold only as long as the entry exists.
 */
#include "wxUtils/htmlmaps.h"

void wxHTMLMaps::SetValue(const wxString& name, const wxString& value)
{
    m_values[name] = value;
}

void wxHTMLMaps::SetValues(const std::map<wxString, wxString>& values)
{
    for (const auto& [name, value] : values)
        m_values[name] = value;
}

void wxHTMLMaps::AddListValue(const wxString& group, const wxString& name, const wxString& value)
{
    // Indexing creates a missing group or column, so the first value of a new name becomes row 0.
    m_groups[group][name].push_back(value);
}

bool wxHTMLMaps::SetListValue(const wxString& group, const wxString& name, int row, const wxString& value)
{
    // Using find instead of indexing keeps a failed call from leaving an empty group behind.
    const auto table = m_groups.find(group);
    if (table == m_groups.end())
        return false;
    const auto column = table->second.find(name);
    // The sign is tested before the cast, since a negative row would become a huge size_t; with
    // three values, rows 0 to 2 pass.
    if (column == table->second.end() || row < 0 || static_cast<size_t>(row) >= column->second.size())
        return false;
    column->second[static_cast<size_t>(row)] = value;
    return true;
}

wxString wxHTMLMaps::GetValue(const wxString& name) const
{
    const wxString* value = FindValue(name);
    return value ? *value : name;
}

wxString wxHTMLMaps::GetListValue(const wxString& group, const wxString& name, int row) const
{
    const Group* table = FindGroup(group);
    const Column* column = table ? FindColumn(*table, name) : nullptr;
    if (!column || row < 0 || static_cast<size_t>(row) >= column->size())
        return name;
    return (*column)[row];
}

int wxHTMLMaps::GetRowCount(const wxString& group) const
{
    const Group* table = FindGroup(group);
    return table ? GetRowCount(*table) : 0;
}

const wxHTMLMaps::Group* wxHTMLMaps::FindGroup(const wxString& group) const
{
    const auto table = m_groups.find(group);
    return table == m_groups.end() ? nullptr : &table->second;
}

const wxHTMLMaps::Column* wxHTMLMaps::FindColumn(const Group& group, const wxString& name)
{
    const auto column = group.find(name);
    return column == group.end() ? nullptr : &column->second;
}

const wxString* wxHTMLMaps::FindValue(const wxString& name) const
{
    const auto value = m_values.find(name);
    return value == m_values.end() ? nullptr : &value->second;
}

int wxHTMLMaps::GetRowCount(const Group& group)
{
    return group.empty() ? 0 : static_cast<int>(group.begin()->second.size());
}
