// The XML back-end module wxConfXmlu: a measurement set's meta as a "meta" element with "group" and "entry"
// elements named by their "name" attributes.

#include "DataFileMSPlugins/conftree.h"

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
void ToXml(const sConfNode& node, wxXmlNode* element)
{
    for (const auto& entry : node.entries)
    {
        auto* child = new wxXmlNode(element, wxXML_ELEMENT_NODE, "entry");
        child->AddAttribute("name", entry.first);
        new wxXmlNode(child, wxXML_TEXT_NODE, wxString(), entry.second);
    }
    for (const auto& group : node.groups)
    {
        auto* child = new wxXmlNode(element, wxXML_ELEMENT_NODE, "group");
        child->AddAttribute("name", group.first);
        ToXml(group.second, child);
    }
}

void FromXml(const wxXmlNode* element, sConfNode& node, int depth)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetAttribute("name");
        if (child->GetName() == "entry")
            node.entries.emplace_back(name, child->GetNodeContent());
        else if (child->GetName() == "group" && depth < kMaxConfDepth)
        {
            node.groups.emplace_back(name, sConfNode());
            FromXml(child, node.groups.back().second, depth + 1);
        }
    }
}

class wxConfXml : public wxConfTreeBase
{
public:
    wxString GetFormat() const override { return "xml"; }

    // The text's own declaration names its encoding.
    bool Load(wxInputStream& stream, const wxMBConv&) override
    {
        wxXmlDocument document;
        {
            wxLogNull quiet;
            if (!document.Load(stream) || !document.GetRoot() || document.GetRoot()->GetName() != "meta")
                return false;
        }
        sConfNode tree;
        FromXml(document.GetRoot(), tree, 0);
        ReplaceWith(tree);
        return true;
    }

    bool Save(wxOutputStream& stream, const wxMBConv&) override
    {
        wxXmlDocument document;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "meta");
        document.SetRoot(root);
        ToXml(ReadTree(), root);
        return document.Save(stream) && stream.IsOk();
    }
};

class wxConfXmlFactory : public FactoryBase<wxConfBase>
{
public:
    wxConfBase* Create() override { return new wxConfXml; }
};
} // namespace

extern "C" FactoryBase<wxConfBase>* wxConfBaseFactory()
{
    return new wxConfXmlFactory;
}
