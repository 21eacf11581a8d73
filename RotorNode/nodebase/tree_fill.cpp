/*
 * Builds the ID query for one node type within the host's filter, whose parameters must come
 * before the type's ID to match the placeholders.
 */
#include "RotorNode/nodebase/tree_fill.h"

#include "platform/odbc/identifier.h"

wxString TreeFillIds(const wxDbVibroNT& nodeType, const wxDbVibroTr& host, wxDbParams& params)
{
    const wxString& where = host.GetWhereClause();
    params.Append(host.GetWhereParams());
    params.AddULong(nodeType.ID);
    // The parentheses keep an OR inside the host's filter from bypassing the type condition.
    return "SELECT ID FROM " + QuoteSqlIdentifier(host.GetTableName()) + " WHERE " +
           (where.empty() ? wxString() : "(" + where + ") AND ") + "NodeTypeID=?";
}
