/*
 * Creates a tree item's node through the module its node type names, and keeps that module's
 * loader for as long as an item uses it. Loaders are shared through weak references, so the cache
 * itself keeps none alive.
 */
#include "wxMsrConfig/nodeitemdata.h"

#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxUtils/program_folder.h"

#include <map>
#include <string>

namespace
{
// The loader of a module file of the program folder while an item holds it: a tree of many items loads
// each of its modules once.
std::shared_ptr<wxTreeNodeBaseFactory> LoaderOf(const std::string& file)
{
    static std::map<std::string, std::weak_ptr<wxTreeNodeBaseFactory>> loaders;
    const std::string path = GetProgramFolder().ToStdString() + "/" + file;
    std::weak_ptr<wxTreeNodeBaseFactory>& known = loaders[path];
    if (auto loader = known.lock())
        return loader;
    // Drops entries whose loaders are gone. The entry for path is expired too but must stay,
    // because known refers to it; erasing other map entries leaves that reference valid.
    for (auto it = loaders.begin(); it != loaders.end();)
        it = it->second.expired() && it->first != path ? loaders.erase(it) : std::next(it);
    auto loader = std::make_shared<wxTreeNodeBaseFactory>(file);
    known = loader;
    return loader;
}
} // namespace

wxNodeItemData::wxNodeItemData(wxDbVibroNT* nodeTypeRow, wxDbTable* hostTreeTable, int id,
                               wxTreeNodeBase* parentNode)
    : m_loader(LoaderOf(nodeTypeRow->GetDllFileName().ToStdString()))
{
    if (m_loader->IsOk())
        m_node.reset(m_loader->CreateObject());
    if (m_node && m_node->Init(nodeTypeRow, hostTreeTable, id, parentNode))
        return;
    // The reason is read before the loader that holds it is released.
    m_loadError = m_loader->GetError();
    m_node.reset();
    m_loader.reset();
}

wxNodeItemData::wxNodeItemData(const wxNodeItemData& source) : wxTreeItemData(), m_loader(source.m_loader)
{
    if (source.m_node)
        m_node.reset(source.m_node->Clone());
}

wxNodeItemData::~wxNodeItemData()
{
    m_node.reset();
    m_loader.reset();
}
