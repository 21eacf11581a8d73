/*
 * Converts between the key store and a plain tree by walking the store's groups recursively.
 * Reading collects entries and subgroups at the current path; writing fills a fresh in-memory
 * store, which then replaces the old one. Both walks move the store's current path and put it back
 * after each group.
 */
#include "DataFileMSPlugins/conftree.h"

#include <wx/sstream.h>

namespace
{
void ReadGroup(wxConfigBase* config, sConfNode& node)
{
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
        node.entries.emplace_back(name, config->Read(name, wxString()));
    // Names are collected before descending, because the recursion changes the path that the
    // enumeration works on.
    std::vector<wxString> groups;
    for (bool more = config->GetFirstGroup(name, cookie); more; more = config->GetNextGroup(name, cookie))
        groups.push_back(name);
    for (const wxString& group : groups)
    {
        const wxString old = config->GetPath();
        config->SetPath(group);
        node.groups.emplace_back(group, sConfNode());
        ReadGroup(config, node.groups.back().second);
        config->SetPath(old);
    }
}

// Names are taken as one level: a "/" inside a name read from a text stays inside that level.
wxString Level(const wxString& name)
{
    // "a/b" becomes "a_b", ".." becomes "_.." and an empty name becomes "_", so SetPath cannot
    // climb or split a level.
    wxString level = name;
    level.Replace("/", "_");
    return level == ".." || level == "." || level.empty() ? "_" + level : level;
}

void WriteGroup(wxConfigBase* config, const sConfNode& node, int depth)
{
    for (const auto& entry : node.entries)
        config->Write(Level(entry.first), entry.second);
    // The root is depth 0; a group at depth 64 keeps its entries but loses its subgroups.
    if (depth >= kMaxConfDepth)
        return;
    for (const auto& group : node.groups)
    {
        const wxString old = config->GetPath();
        config->SetPath(Level(group.first));
        WriteGroup(config, group.second, depth + 1);
        config->SetPath(old);
    }
}
} // namespace

bool wxConfTreeBase::New()
{
    ReplaceWith(sConfNode());
    return true;
}

sConfNode wxConfTreeBase::ReadTree() const
{
    sConfNode tree;
    if (m_file)
    {
        const wxString old = m_file->GetPath();
        m_file->SetPath("/");
        ReadGroup(m_file.get(), tree);
        m_file->SetPath(old);
    }
    return tree;
}

void wxConfTreeBase::ReplaceWith(const sConfNode& tree)
{
    wxStringInputStream empty(wxString{});
    m_file = std::make_unique<wxMetaConfig>(empty);
    WriteGroup(m_file.get(), tree, 0);
    m_file->SetPath("/");
    // m_config is a plain pointer into m_file, so it must be set again whenever the store is
    // replaced.
    m_config = m_file.get();
}
