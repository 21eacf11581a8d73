#include "PlantNode/plantnode.h"

#include "PlantNode/db_vibrocont.h"
#include "PlantNode/parameter_fill.h"
#include "PlantNode/treenodepanel_eq.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_utils.h"

#include <wx/intl.h>

#include <string>

namespace
{
// The text that GetValue hands out; the host copies it at once, so one object serves every node.
std::wstring& SharedValueText()
{
    static std::wstring text;
    return text;
}

wxDbParams NodeIdParam(SQLUINTEGER id)
{
    return wxDbParams().AddULong(id);
}
} // namespace

wxPlantNode::wxPlantNode() = default;

wxPlantNode::wxPlantNode(const wxPlantNode& source)
    : wxTreeNodeBase(source), m_names(source.m_names), m_values(source.m_values)
{
    if (source.m_table)
    {
        m_table = std::make_unique<wxDbVibroCont>(m_db, source.m_table->GetTableName());
        m_table->ClearMemberVars();
    }
}

wxPlantNode::~wxPlantNode() = default;

bool wxPlantNode::Init(wxDbVibroNT* nodeType, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parent)
{
    if (!wxTreeNodeBase::Init(nodeType, hostTreeTable, id, parent))
        return false;
    m_names.clear();
    m_values.clear();
    m_table = std::make_unique<wxDbVibroCont>(m_db, m_nodeType->GetTableName());
    m_table->ClearMemberVars();
    // A tree being filled reads the parameters of its nodes together at the first node.
    if (id != 0)
    {
        m_fill = wxParameterFill::Of(*m_nodeType, hostTreeTable);
        if (m_fill && m_fill->Take(static_cast<SQLUINTEGER>(id), m_names, m_values))
            return true;
    }
    return LoadParameters(id);
}

bool wxPlantNode::LoadParameters(int id)
{
    // A table that did not open has been reported; the node starts without parameters.
    if (!m_table->IsOpen())
        return true;
    m_table->SetWhereClause("ID = ?", NodeIdParam(static_cast<SQLUINTEGER>(id)));
    bool read = m_table->Query();
    if (read)
    {
        while (m_table->GetNext())
        {
            m_names.Add(DbCharToString(*m_table, m_table->Name));
            m_values.Add(DbCharToString(*m_table, m_table->Value));
        }
        // The fetch ends without a state at the last row and with one when it fails.
        read = m_db->GetSqlState().empty();
    }
    if (!read)
    {
        // A node that saved a half-read list would lose the rest: it stays out of the tree instead.
        MyHandleError(wxString::Format(_("Cannot read the parameters of \"%s\""), GetShortName()), m_db);
        m_names.clear();
        m_values.clear();
    }
    return read;
}

wxTreeNodeBase* wxPlantNode::Clone()
{
    return new wxPlantNode(*this);
}

const wchar_t* wxPlantNode::GetValue(const wxString& key)
{
    std::wstring& text = SharedValueText();
    const int index = m_names.Index(key, true);
    text = index == wxNOT_FOUND ? std::wstring() : m_values[index].ToStdWstring();
    return text.c_str();
}

wxTreeNodePanelBase* wxPlantNode::CreatePropertiesPanel(wxWindow* parent)
{
    return new wxTreeNodePanelEq(parent, this);
}

bool wxPlantNode::Update()
{
    return wxTreeNodeBase::Update() && WriteParameters();
}

int wxPlantNode::Insert()
{
    const bool isNew = m_treeRow->ID == 0;
    const int result = wxTreeNodeBase::Insert();
    if (result != wxDB_SUCCESS)
        return result;
    if (WriteParameters())
        return result;
    // After the host's rollback the node is new again, as after a failed insert of its tree row.
    if (isNew)
        m_treeRow->ID = 0;
    return wxDB_FAILURE;
}

bool wxPlantNode::WriteParameters()
{
    const SQLUINTEGER id = m_treeRow->ID;
    bool written = m_table && m_table->DeleteWhere("ID = ?", NodeIdParam(id));
    for (size_t i = 0; written && i < m_names.size(); ++i)
    {
        m_table->ID = id;
        StringToDbBuffer(*m_table, m_names[i], m_table->Name);
        StringToDbBuffer(*m_table, m_values[i], m_table->Value);
        written = m_table->Insert() == wxDB_SUCCESS;
    }
    if (!written)
        MyHandleError(wxString::Format(_("Cannot save the parameters of \"%s\""), GetShortName()), m_db);
    return written;
}

void wxPlantNode::SetParameters(const wxArrayString& names, const wxArrayString& values)
{
    wxCHECK_RET(names.size() == values.size(), "every parameter name needs a value");
    m_names = names;
    m_values = values;
}
