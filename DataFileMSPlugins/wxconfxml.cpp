// The XML back-end module wxConfXmlu: a measurement set's meta as a "meta" element with "group" and "entry"
// elements named by their "name" attributes.

#include "DataFileMSPlugins/conftree.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Elements nested deeper than this are no meta: the toolkit's tree of such a document is freed recursively
// and would take the host's stack with it.
constexpr int kMaxXmlDepth = 256;

// Whether the text is a plain document (elements, text, comments, character sections and processing
// instructions; no document type, so no entities of its own) whose elements nest at most kMaxXmlDepth deep.
// It is only a walk of the markup; the parser checks the rest.
bool IsShallowDocument(const std::string& text)
{
    if (text.find('\0') != std::string::npos)
        return false; // a UTF-16 text, which this walk cannot read
    int depth = 0;
    const auto skipTo = [&](size_t& at, const char* end)
    {
        const size_t found = text.find(end, at);
        if (found == std::string::npos)
            return false;
        at = found + std::strlen(end);
        return true;
    };
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at))
    {
        if (text.compare(at, 4, "<!--") == 0)
        {
            if (!skipTo(at, "-->"))
                return false;
        }
        else if (text.compare(at, 9, "<![CDATA[") == 0)
        {
            if (!skipTo(at, "]]>"))
                return false;
        }
        else if (text.compare(at, 2, "<?") == 0)
        {
            if (!skipTo(at, "?>"))
                return false;
        }
        else if (text.compare(at, 2, "<!") == 0)
            return false;
        else if (text.compare(at, 2, "</") == 0)
        {
            --depth;
            if (!skipTo(at, ">"))
                return false;
        }
        else
        {
            // A start tag, up to its ">" outside quoted attribute values.
            char quote = 0;
            size_t end = at + 1;
            for (; end < text.size(); ++end)
            {
                const char c = text[end];
                if (quote)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            if (end >= text.size())
                return false;
            if (text[end - 1] != '/' && ++depth > kMaxXmlDepth)
                return false;
            at = end + 1;
        }
    }
    return true;
}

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
        std::string bytes;
        if (!ReadMetaBytes(stream, bytes) || !IsShallowDocument(bytes))
            return false;
        wxMemoryInputStream text(bytes.data(), bytes.size());
        wxXmlDocument document;
        {
            wxLogNull quiet;
            if (!document.Load(text) || !document.GetRoot() || document.GetRoot()->GetName() != "meta")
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
