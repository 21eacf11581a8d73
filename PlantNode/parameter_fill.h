// The parameters of the equipment nodes of one fill of a tree: the first node made from the rows of a query
// of the tree table reads the parameters of every node of its type in those rows in one statement, and each
// node takes its own from there.
#pragma once

#include <wx/arrstr.h>

#include <sql.h>

#include <memory>
#include <unordered_map>
#include <utility>

class wxDbTable;
class wxDbVibroNT;
class wxDbVibroTr;

class wxParameterFill
{
public:
    // The fill of the query whose rows host holds, for the nodes of nodeType; null when host is not a tree
    // table that ran a query. A fill whose read failed holds nothing.
    static std::shared_ptr<wxParameterFill> Of(const wxDbVibroNT& nodeType, wxDbTable* host);

    // The names and values of node id in table order, as the node's own query gives them; false when the
    // fill does not hold the node.
    bool Take(SQLUINTEGER id, wxArrayString& names, wxArrayString& values) const;

private:
    void Read(const wxDbVibroNT& nodeType, const wxDbVibroTr& host);

    std::unordered_map<SQLUINTEGER, std::pair<wxArrayString, wxArrayString>> m_parameters;
};
