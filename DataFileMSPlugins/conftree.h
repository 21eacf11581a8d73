// The key store that every configuration back-end keeps (an in-memory wxMetaConfig) and its walk as a tree
// of groups and text entries, which the JSON and XML back-ends write and read in their own text forms.
#pragma once

#include "DataFileMSPlugins/metaconfig.h"
#include "DataFileMSPlugins/wxconfbase.h"

#include <memory>
#include <utility>
#include <vector>

struct sConfNode
{
    std::vector<std::pair<wxString, wxString>> entries;
    std::vector<std::pair<wxString, sConfNode>> groups;
};

// Groups nested deeper than this are left out when a text is read, so that a hostile meta cannot exhaust
// the stack of the walk.
constexpr int kMaxConfDepth = 64;

// A back-end whose keys live in an in-memory wxMetaConfig.
class wxConfTreeBase : public wxConfBase
{
public:
    bool New() override;

protected:
    // Every group and entry of the store, in the store's order.
    sConfNode ReadTree() const;
    // A new store holding the tree.
    void ReplaceWith(const sConfNode& tree);

private:
    std::unique_ptr<wxMetaConfig> m_file;
};
