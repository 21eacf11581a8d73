// The JSON back-end module wxConfJsonu: a measurement set's meta as a JSON object, groups as nested objects
// and entries as text members.

#include "DataFileMSPlugins/conftree.h"

#include <nlohmann/json.hpp>
#include <wx/stream.h>

#include <string>

namespace
{
using Json = nlohmann::ordered_json;

// Entries go in before groups, and both share the keys of one object: a group named like an entry
// takes its place.
Json ToJson(const sConfNode& node)
{
    Json object = Json::object();
    for (const auto& entry : node.entries)
        object[entry.first.utf8_string()] = entry.second.utf8_string();
    for (const auto& group : node.groups)
        object[group.first.utf8_string()] = ToJson(group.second);
    return object;
}

// The root is depth 0. A group found at depth kMaxConfDepth is left out with all it contains,
// which bounds the recursion, and the load still succeeds.
void FromJson(const Json& object, sConfNode& node, int depth)
{
    // Numbers and booleans become their JSON text, so 1.50 is kept as "1.5" and true as "true",
    // and Save writes them back as strings. Arrays and nulls are skipped.
    for (const auto& member : object.items())
    {
        const wxString name = wxString::FromUTF8(member.key());
        const Json& value = member.value();
        if (value.is_object())
        {
            if (depth < kMaxConfDepth)
            {
                node.groups.emplace_back(name, sConfNode());
                FromJson(value, node.groups.back().second, depth + 1);
            }
        }
        else if (value.is_string())
            node.entries.emplace_back(name, wxString::FromUTF8(value.get<std::string>()));
        else if (value.is_number() || value.is_boolean())
            node.entries.emplace_back(name, wxString::FromUTF8(value.dump()));
    }
}

class wxConfJson : public wxConfTreeBase
{
public:
    wxString GetFormat() const override { return "json"; }

    bool Load(wxInputStream& stream, const wxMBConv& conv) override
    {
        std::string bytes;
        if (!ReadMetaBytes(stream, bytes))
            return false;
        // The parser wants UTF-8, so the bytes are decoded with conv first and encoded again.
        const wxString text(bytes.data(), conv, bytes.size());
        // No exceptions: a text that does not parse is a discarded value.
        const Json json = Json::parse(text.utf8_string(), nullptr, false);
        // An empty text does not parse either and fails here. The current configuration is still
        // untouched, as ReplaceWith runs only after the whole tree is built.
        if (json.is_discarded() || !json.is_object())
            return false;
        sConfNode tree;
        FromJson(json, tree, 0);
        ReplaceWith(tree);
        return true;
    }

    bool Save(wxOutputStream& stream, const wxMBConv& conv) override
    {
        const wxString text = wxString::FromUTF8(ToJson(ReadTree()).dump(2)) + "\n";
        const wxScopedCharBuffer bytes = text.mb_str(conv);
        stream.Write(bytes.data(), bytes.length());
        return stream.IsOk();
    }
};

class wxConfJsonFactory : public FactoryBase<wxConfBase>
{
public:
    wxConfBase* Create() override { return new wxConfJson; }
};
} // namespace

// The unmangled name is what wxConfBaseFactory in the host looks up.
extern "C" FactoryBase<wxConfBase>* wxConfBaseFactory()
{
    return new wxConfJsonFactory;
}
