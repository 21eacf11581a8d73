#include "RotorNode/machine/machine_fill.h"

#include "platform/odbc/identifier.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <map>
#include <utility>

namespace
{
// Fills by query number and node type; a fill lives as long as a node made from it.
using FillKey = std::pair<unsigned long, SQLUINTEGER>;

std::map<FillKey, std::weak_ptr<wxMachineFill>>& Fills()
{
    static std::map<FillKey, std::weak_ptr<wxMachineFill>> fills;
    return fills;
}
} // namespace

std::shared_ptr<wxMachineFill> wxMachineFill::Of(wxDbVibroNT& nodeType, wxDbTable* host)
{
    const auto* tree = dynamic_cast<const wxDbVibroTr*>(host);
    if (!tree || tree->GetQueryNumber() == 0)
        return nullptr;
    auto& fills = Fills();
    const FillKey key(tree->GetQueryNumber(), nodeType.ID);
    const auto known = fills.find(key);
    if (known != fills.end())
    {
        if (auto fill = known->second.lock())
            return fill;
    }
    for (auto it = fills.begin(); it != fills.end();)
        it = it->second.expired() ? fills.erase(it) : std::next(it);
    auto fill = std::make_shared<wxMachineFill>();
    fill->Read(nodeType, *tree);
    fills[key] = fill;
    return fill;
}

void wxMachineFill::Read(wxDbVibroNT& nodeType, const wxDbVibroTr& host)
{
    // The machines of the host's rows of this node type: a machine's ID is its node's.
    const wxString& where = host.GetWhereClause();
    wxDbParams params = host.GetWhereParams();
    params.AddULong(nodeType.ID);
    m_reader = std::make_unique<wxDbMechanism>(nodeType.GetDb(), nodeType.GetTableName(), false);
    wxDbMechanism& reader = *m_reader;
    reader.SetWhereClause("ID IN (SELECT ID FROM " + QuoteSqlIdentifier(host.GetTableName()) + " WHERE " +
                              (where.empty() ? wxString() : "(" + where + ") AND ") + "NodeTypeID=?)",
                          params);
    reader.SetPrefetchFirstRow(true);
    if (!reader.Query())
        return;
    // A machine whose picture does not read ends the rows here; the rest read their own.
    while (reader.GetNext())
    {
        auto machine = std::make_unique<wxDbMechanism>(nodeType.GetDb(), nodeType.GetTableName(), true);
        machine->TakeRead(reader);
        m_machines[reader.ID] = std::move(machine);
        m_ids.push_back(reader.ID);
    }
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
    if (!m_reader || m_ids.empty())
        return false;
    if (batch != m_batch)
    {
        m_batch = batch;
        m_states.clear();
        for (const SQLUINTEGER id : m_ids)
            m_states[id];
        if (!m_reader->ReadLastMeasurements(m_states))
            m_states.clear();
    }
    const auto found = m_states.find(machine.ID);
    if (found == m_states.end())
        return false;
    result = machine.TakeMeasurementRead(found->second);
    return true;
}
