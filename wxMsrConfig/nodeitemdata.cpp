#include "wxMsrConfig/nodeitemdata.h"

#include "wxDbVibro/tree/db_nodetypes.h"

wxNodeItemData::wxNodeItemData(wxDbVibroNT* nodeTypeRow, wxDbTable* hostTreeTable, int id,
                               wxTreeNodeBase* parentNode)
    : m_loader(std::make_unique<wxTreeNodeBaseFactory>(nodeTypeRow->GetDllFileName().ToStdString()))
{
    if (m_loader->IsOk())
        m_node.reset(m_loader->CreateObject());
    if (m_node && m_node->Init(nodeTypeRow, hostTreeTable, id, parentNode))
        return;
    m_loadError = m_loader->GetError();
    m_node.reset();
    m_loader.reset();
}

// The module is loaded again by the file name the source's loader was made on: the loader accepts only
// bare module names of the program folder, which a path asked from the dynamic linker is not.
wxNodeItemData::wxNodeItemData(const wxNodeItemData& source)
    : wxTreeItemData(),
      m_loader(source.m_loader ? std::make_unique<wxTreeNodeBaseFactory>(source.m_loader->GetModuleFileName())
                               : nullptr)
{
    if (source.m_node)
        m_node.reset(source.m_node->Clone());
}

wxNodeItemData::~wxNodeItemData()
{
    m_node.reset();
    m_loader.reset();
}
