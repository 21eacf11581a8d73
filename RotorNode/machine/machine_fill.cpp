/*
 * Reads the machines of many tree nodes in bulk and hands them out by ID. Of has the shared fill
 * run Read, Take moves single machines out of it, and RefreshState serves later state updates
 * through the same reader. The ID list outlasts the taking, so a refresh also covers machines that
 * nodes already own.
 */
#include "RotorNode/machine/machine_fill.h"

#include "RotorNode/nodebase/tree_fill.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

std::shared_ptr<wxMachineFill> wxMachineFill::Of(wxDbVibroNT& nodeType, wxDbTable* host)
{
    return TreeFillOf<wxMachineFill>(nodeType, host,
                                     [&nodeType](wxMachineFill& fill, const wxDbVibroTr& tree)
                                     { fill.Read(nodeType, tree); });
}

void wxMachineFill::Read(wxDbVibroNT& nodeType, const wxDbVibroTr& host)
{
    // The machines of the host's rows of this node type: a machine's ID is its node's.
    wxDbParams params;
    // The text and params belong together: the call comes before SetWhereClause, which needs both.
    const wxString ids = TreeFillIds(nodeType, host, params);
    m_reader = std::make_unique<wxDbMechanism>(nodeType.GetDb(), nodeType.GetTableName(), false);
    wxDbMechanism& reader = *m_reader;
    reader.SetWhereClause("ID IN (" + ids + ")", params);
    reader.SetPrefetchFirstRow(true);
    if (!reader.QueryInBlocks())
        return;
    // A machine whose picture does not read ends the rows here; the rest read their own.
    while (reader.GetNext())
    {
        auto machine = std::make_unique<wxDbMechanism>(nodeType.GetDb(), nodeType.GetTableName(), true);
        // The reader moves on with the next GetNext, so each row is taken over into an object of
        // its own first.
        machine->TakeRead(reader);
        m_machines[reader.ID] = std::move(machine);
        m_ids.push_back(reader.ID);
    }
    // Only the cursor is given up; the reader stays for RefreshState.
    reader.ReleaseCursor();
}

std::unique_ptr<wxDbMechanism> wxMachineFill::Take(SQLUINTEGER id)
{
    const auto found = m_machines.find(id);
    if (found == m_machines.end())
        return nullptr;
    std::unique_ptr<wxDbMechanism> machine = std::move(found->second);
    m_machines.erase(found);
    return machine;
}

bool wxMachineFill::RefreshState(unsigned long batch, wxDbMechanism& machine, bool& result)
{
    // A failed query leaves a reader but no IDs, so both are checked.
    if (!m_reader || m_ids.empty())
        return false;
    if (batch != m_batch)
    {
        // Noted before the read, so a failed read is not tried again for each node of the same
        // batch.
        m_batch = batch;
        m_states.clear();
        // The subscript creates an empty entry per machine, which tells ReadLastMeasurements what
        // to read.
        for (const SQLUINTEGER id : m_ids)
            m_states[id];
        // Without the clearing, the empty entries would be found below and taken for real reads.
        if (!m_reader->ReadLastMeasurements(m_states))
            m_states.clear();
    }
    const auto found = m_states.find(machine.ID);
    if (found == m_states.end())
        return false;
    // The machine's outcome goes into result; the return value only says that the fill had a read
    // for it.
    result = machine.TakeMeasurementRead(found->second);
    return true;
}
