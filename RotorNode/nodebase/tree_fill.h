// What the nodes of one node type made from the rows of one query of a tree table read together: the first
// of them makes the fill, which reads for all of them; later nodes of that query and type find the same
// fill. Nodes keep their fill, so it lives as long as a node made from it; a new query of the tree table
// (a refill) makes new fills.
#pragma once

#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <map>
#include <memory>
#include <utility>

// The fill of the query whose rows host holds, for the nodes of nodeType, made and read (read(fill, tree
// table)) when this is its first node; null when host is not a tree table that ran a query.
template <class Fill, class Read>
std::shared_ptr<Fill> TreeFillOf(const wxDbVibroNT& nodeType, wxDbTable* host, Read read)
{
    const auto* tree = dynamic_cast<const wxDbVibroTr*>(host);
    if (!tree || tree->GetQueryNumber() == 0)
        return nullptr;
    static std::map<std::pair<unsigned long, SQLUINTEGER>, std::weak_ptr<Fill>> fills;
    const std::pair<unsigned long, SQLUINTEGER> key(tree->GetQueryNumber(), nodeType.ID);
    const auto known = fills.find(key);
    if (known != fills.end())
    {
        if (auto fill = known->second.lock())
            return fill;
    }
    for (auto it = fills.begin(); it != fills.end();)
        it = it->second.expired() ? fills.erase(it) : std::next(it);
    auto fill = std::make_shared<Fill>();
    read(*fill, *tree);
    fills[key] = fill;
    return fill;
}

// The select of the IDs of host's rows of nodeType in host's query, with its parameters appended to params.
// A node's row in its node type's own table has the node's ID.
wxString TreeFillIds(const wxDbVibroNT& nodeType, const wxDbVibroTr& host, wxDbParams& params);
