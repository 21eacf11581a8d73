// The machines of one fill of a tree: the first machine node made from the rows of a query of the tree
// table reads the machines of all those rows in a few statements, and the other nodes take theirs from
// it, each once. Within a batch of the connection (the tree's state roll-up) the fill reads the last
// measurements of all its machines in one statement, once, for its nodes to refresh from. Nodes keep
// their fill, so what no node took goes with the last of them, while the connection is still open.
#pragma once

#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_mechanism_prefetch.h"

#include <memory>
#include <unordered_map>

class wxDbVibroNT;
class wxDbVibroTr;

class wxMachineFill
{
public:
    // The fill of the query whose rows host holds, for the machines of nodeType, read when this is its
    // first node; null when host is not a tree table that ran a query. A fill whose read failed holds
    // nothing, and every node reads its own machine.
    static std::shared_ptr<wxMachineFill> Of(wxDbVibroNT& nodeType, wxDbTable* host);

    // Machine id as the fill read it, once; null when the fill does not hold it (any more).
    std::unique_ptr<wxDbMechanism> Take(SQLUINTEGER id);

    // Refreshes machine, one of the fill's, as LoadLastMeasurement does, from the read of batch number
    // batch, made at the first call of the batch; result takes LoadLastMeasurement's result. False when
    // the fill holds no read of the machine (it is then read alone).
    bool RefreshState(unsigned long batch, wxDbMechanism& machine, bool& result);

private:
    void Read(wxDbVibroNT& nodeType, const wxDbVibroTr& host);

    std::unordered_map<SQLUINTEGER, std::unique_ptr<wxDbMechanism>> m_machines;
    // The query of the fill's machines, and the machines it read.
    std::unique_ptr<wxDbMechanism> m_reader;
    std::vector<SQLUINTEGER> m_ids;
    // The batch of the last read of states, and what it read.
    unsigned long m_batch = 0;
    std::unordered_map<SQLUINTEGER, sMechRead> m_states;
};
