/*
 * Loads the parameters of many nodes with one SQL statement and hands them out by node ID. Of
 * passes Read to TreeFillOf as the step that fills a new object; Read gathers the rows in a local
 * map, and an early return leaves m_parameters untouched. Take then copies from that map, and
 * where it returns false, the node queries the table itself.
 */
#include "PlantNode/parameter_fill.h"

#include "PlantNode/db_vibrocont.h"
#include "RotorNode/nodebase/tree_fill.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/statement.h"
#include "wxDbVibro/connection/db_columns.h"

std::shared_ptr<wxParameterFill> wxParameterFill::Of(const wxDbVibroNT& nodeType, wxDbTable* host)
{
    return TreeFillOf<wxParameterFill>(nodeType, host,
                                       [&nodeType](wxParameterFill& fill, const wxDbVibroTr& tree)
                                       { fill.Read(nodeType, tree); });
}

void wxParameterFill::Read(const wxDbVibroNT& nodeType, const wxDbVibroTr& host)
{
    // A table that does not open leaves every node to its own read, which reports it.
    const wxString table = nodeType.GetTableName();
    if (!wxDbVibroCont(nodeType.GetDb(), table).IsOpen())
        return;
    wxDbParams params;
    const wxString ids = TreeFillIds(nodeType, host, params);
    // The ids query stands twice in the statement below, so its parameters are bound twice, in the
    // same order.
    wxDbParams all = params;
    all.Append(params);
    // The nodes' IDs first, so that a node without parameters is held too, then their parameters.
    wxDbStatement statement(*nodeType.GetDb());
    // Column 1 tells the halves apart: 0 marks a node, 1 a parameter. UNION ALL keeps two equal
    // parameter rows, which a plain UNION would merge into one.
    if (!statement.ExecSql("SELECT DISTINCT 0, ID, '', '' FROM (" + ids +
                               ") n UNION ALL SELECT 1, ID, Name, " + "Value FROM " +
                               QuoteSqlIdentifier(table) + " WHERE ID IN (" + ids + ")",
                           all))
        return;
    std::unordered_map<SQLUINTEGER, std::pair<wxArrayString, wxArrayString>> parameters;
    const wxDbTextConverter& converter = nodeType.GetDb()->GetConverter();
    while (statement.Fetch())
    {
        SQLINTEGER kind = 0;
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        char name[sizeof(wxDbVibroCont::Name)] = {};
        char value[sizeof(wxDbVibroCont::Value)] = {};
        if (!statement.GetData(1, SQL_C_SLONG, &kind, sizeof(kind), &length) ||
            !statement.GetData(2, SQL_C_ULONG, &id, sizeof(id), &length) ||
            !statement.GetTextBuffer(3, name, sizeof(name)) ||
            !statement.GetTextBuffer(4, value, sizeof(value)))
            return;
        // The lookup creates the entry, so node 5 with only the row (0, 5, '', '') gets two empty
        // lists and Take returns true for it.
        auto& node = parameters[id];
        if (kind == 1)
        {
            node.first.Add(DbCharToString(converter, name, sizeof(name)));
            node.second.Add(DbCharToString(converter, value, sizeof(value)));
        }
    }
    m_parameters = std::move(parameters);
}

bool wxParameterFill::Take(SQLUINTEGER id, wxArrayString& names, wxArrayString& values) const
{
    // On a miss, names and values stay as the caller passed them.
    const auto found = m_parameters.find(id);
    if (found == m_parameters.end())
        return false;
    names = found->second.first;
    values = found->second.second;
    return true;
}
