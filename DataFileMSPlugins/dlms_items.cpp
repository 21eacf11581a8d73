/*
 * Reads and writes the keys of labels and tags at the configuration's current path, which the
 * containers set before calling. Derived tags handle their own keys and then pass on to
 * DLMS_TagBase for the shared texts. The result of Load tells the container whether to keep an
 * item, so a constant tag without a name is dropped from its list.
 */
#include "DataFileMSPlugins/dlms_items.h"

#include "DataFileMSPlugins/dlms_groups.h"
#include "DataFileMSPlugins/dlms_types.h"

#include <memory>

namespace
{
void WriteText(wxConfigBase* config, const char* key, const wxString& value)
{
    // Skipping an empty text loses nothing, because Load reads an absent key as empty.
    if (!value.empty())
        config->Write(key, value);
}
} // namespace

DLMS_Item::~DLMS_Item() = default;

bool DLMS_Label::Load()
{
    Text = Config()->Read("Text", wxString());
    Index = static_cast<int>(Config()->ReadLong("Index", 0));
    return true;
}

bool DLMS_Label::Save()
{
    Config()->Write("Text", Text);
    if (Index != 0)
        Config()->Write("Index", Index);
    return true;
}

bool DLMS_TagBase::Load()
{
    wxConfigBase* config = Config();
    ID = config->Read("ID", wxString());
    Name = config->Read("Name", wxString());
    Desc = config->Read("Desc", wxString());
    Form = config->Read("Form", wxString());
    Unit = config->Read("Unit", wxString());
    Quantity = config->Read("Quantity", wxString());
    Formula = config->Read("Formula", wxString());
    // ID falls back to Name after both are read, so a later Save writes the name under both keys.
    if (ID.empty())
        ID = Name;
    return !Name.empty();
}

bool DLMS_TagBase::Save()
{
    wxConfigBase* config = Config();
    WriteText(config, "ID", ID);
    WriteText(config, "Name", Name);
    WriteText(config, "Desc", Desc);
    WriteText(config, "Form", Form);
    WriteText(config, "Unit", Unit);
    WriteText(config, "Quantity", Quantity);
    WriteText(config, "Formula", Formula);
    return true;
}

void DLMS_TagBase::CopyDescription(const DLMS_TagBase& other)
{
    ID = other.ID;
    Name = other.Name;
    Desc = other.Desc;
    Quantity = other.Quantity;
    Unit = other.Unit;
    Form = other.Form;
}

bool DLMS_TagConst::Load()
{
    Value = Config()->ReadDouble("Value", 0.0);
    return DLMS_TagBase::Load();
}

bool DLMS_TagConst::Save()
{
    Config()->Write("Value", Value);
    return DLMS_TagBase::Save();
}

bool DLMS_TagArg::Load()
{
    // A non-negative Tag refers to a stream tag, so Start, Step and the texts are left as they
    // were; the stream fills in the texts afterwards from the tag referred to.
    Tag = static_cast<int>(Config()->ReadLong("Tag", -1));
    if (Tag >= 0)
        return true;
    Start = Config()->ReadDouble("Start", 0.0);
    Step = Config()->ReadDouble("Step", 0.0);
    return DLMS_TagBase::Load();
}

bool DLMS_TagArg::Save()
{
    // Mirrors Load: an argument with Tag 2 writes that one key, without the copied texts, while a
    // regular one writes Start, Step and its texts.
    if (Tag >= 0)
    {
        Config()->Write("Tag", Tag);
        return true;
    }
    Config()->Write("Start", Start);
    Config()->Write("Step", Step);
    return DLMS_TagBase::Save();
}

DLMS_TagBin::~DLMS_TagBin() = default;

bool DLMS_TagBin::Load()
{
    return Load(4);
}

bool DLMS_TagBin::Load(int streamType)
{
    // Remembered because Save compares Type with it to decide whether the key is needed.
    StreamType = streamType;
    const wxString type = Config()->Read("Type", wxString());
    const int parsed = DLMS_ParseType(type);
    // In a stream of type 3, an absent "Type" gives 3, and a name that parses to another number
    // gives that number. An unknown name is kept as -1 and does not make the load fail.
    Type = type.empty() || parsed == streamType ? streamType : parsed;
    ReadNumberedGroups(Config(), "Tags", "Tag",
                       [this]
                       {
                           auto tag = std::make_unique<DLMS_TagConst>(m_conf);
                           if (tag->Load())
                               Tags.push_back(std::move(tag));
                       });
    return DLMS_TagBase::Load();
}

bool DLMS_TagBin::Save()
{
    // Leaving the key out when the types agree is undone by Load, which then takes the type of the
    // stream, so the caller must pass the same stream type again.
    if (Type != StreamType)
        Config()->Write("Type", DLMS_TypeName(Type));
    WriteNumberedGroups(Config(), "Tags", Tags.size(), [this](size_t i) { Tags[i]->Save(); });
    return DLMS_TagBase::Save();
}
