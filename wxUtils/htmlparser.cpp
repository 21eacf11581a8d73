#include "wxUtils/htmlparser.h"

#include "wxUtils/htmltemplate.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// A template that includes itself, directly or through others, would otherwise never end: a file already
// being included further up is skipped like a file that cannot be opened, and so are includes nested
// deeper than a sane template needs. Files that include each other many times over still multiply the
// work with every level, so a report stops after a bounded number of inclusions.
constexpr size_t kMaxIncludeDepth = 16;
constexpr unsigned kMaxIncludes = 100000;

constexpr size_t kOutputBufferSize = 64 * 1024;

// A fault of the template that makes the rest of the report meaningless. It unwinds every level, those
// of included files too, up to Parse.
struct TemplateError
{
    wxString message;
};

// Values go out in UTF-8 straight into the report's buffer; what is no character is left to the
// toolkit's conversion, which writes such a value its own way.
void AppendUtf8(const wxString& value, std::string& out)
{
#if wxUSE_UNICODE_UTF8
    const wxScopedCharBuffer utf8 = value.utf8_str();
    out.append(utf8.data(), utf8.length());
#else
    // Room for the longest form first: a byte at a time through the string's own growth costs more than
    // the values themselves.
    const size_t mark = out.size();
    const size_t length = value.length();
    out.resize(mark + 4 * length);
    char* at = &out[mark];
    const wxStringCharType* characters = value.wx_str();
    for (size_t i = 0; i < length; ++i)
    {
        const auto code = static_cast<wxUint32>(characters[i]);
        if (code < 0x80)
        {
            *at++ = static_cast<char>(code);
        }
        else if (code < 0x800)
        {
            *at++ = static_cast<char>(0xC0 | (code >> 6));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        {
            out.resize(mark);
            const wxScopedCharBuffer utf8 = value.utf8_str();
            out.append(utf8.data(), utf8.length());
            return;
        }
        else if (code < 0x10000)
        {
            *at++ = static_cast<char>(0xE0 | (code >> 12));
            *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            *at++ = static_cast<char>(0xF0 | (code >> 18));
            *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(at - out.data()));
#endif
}
} // namespace

struct wxHTMLParser::Report
{
    explicit Report(wxOutputStream& target) : output(target) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void Write(const char* bytes, size_t size)
    {
        buffer.append(bytes, size);
        if (buffer.size() >= kOutputBufferSize)
            Flush();
    }
    void Flush()
    {
        if (!buffer.empty())
            output.Write(buffer.data(), buffer.size());
        buffer.clear();
    }

    struct Name
    {
        TemplateFileStatus status;
        sHTMLFileId id;
    };

    wxOutputStream& output;
    std::string buffer;
    // The files being included, outermost first.
    std::vector<sHTMLFileId> chain;
    // Each name and each file is looked at once per report; null templates are files that are skipped.
    std::map<wxString, Name> names;
    std::map<sHTMLFileId, std::shared_ptr<sHTMLTemplate>> files;
    unsigned includes = 0;
    // Repeated blocks open, bounded like the conditional blocks.
    int blocks = 0;
};

namespace
{
class IncludeLevel
{
public:
    IncludeLevel(std::vector<sHTMLFileId>& chain, const sHTMLFileId& id) : m_chain(chain)
    {
        m_chain.push_back(id);
    }
    ~IncludeLevel() { m_chain.pop_back(); }
    IncludeLevel(const IncludeLevel&) = delete;
    IncludeLevel& operator=(const IncludeLevel&) = delete;

private:
    std::vector<sHTMLFileId>& m_chain;
};

void LogSkipped(TemplateFileStatus status, const wxString& fileName)
{
    if (status == TemplateFileStatus::NotRegular)
        wxLogError(_("The included report template \"%s\" is no regular file."), fileName);
    else if (status == TemplateFileStatus::TooLarge)
        wxLogError(_("The included report template \"%s\" is larger than %u MiB."), fileName,
                   kMaxTemplateSizeMiB);
}
} // namespace

wxHTMLParser::wxHTMLParser() : m_input(nullptr), m_output(nullptr), m_maps(nullptr), m_depth(0)
{
}

wxHTMLParser::~wxHTMLParser() = default;

bool wxHTMLParser::SetInput(wxInputStream* input)
{
    m_input = nullptr;
    m_template.reset();
    m_position = 0;
    if (input != nullptr && input->IsOk())
        m_input = input;
    return m_input != nullptr;
}

bool wxHTMLParser::Parse(wxOutputStream& output, const wxHTMLMaps& maps, const std::optional<wxString>& group,
                         int row)
{
    m_output = nullptr;
    m_depth = 0;
    if (!output.IsOk())
        return false;
    m_output = &output;
    m_maps = &maps;
    if (m_input == nullptr)
        return true;
    m_ownReport = std::make_unique<Report>(output);
    m_report = m_ownReport.get();
    return Process(true, group, row);
}

bool wxHTMLParser::Load()
{
    if (m_report == nullptr)
    {
        m_ownReport = std::make_unique<Report>(*m_output);
        m_report = m_ownReport.get();
    }
    if (!m_template && m_input != nullptr)
    {
        m_template = ReadTemplate(*m_input);
        m_position = 0;
    }
    return m_template != nullptr;
}

wxHTMLParser::Block wxHTMLParser::BlockOf(const std::optional<wxString>& group) const
{
    if (!group)
        return Block();
    return {&*group, m_maps->FindGroup(*group)};
}

wxString wxHTMLParser::ReadMacro(bool output)
{
    wxString macro;
    if (m_input == nullptr || m_output == nullptr || !Load())
        return macro;
    if (const sHTMLToken* token = NextMacro(output))
        macro = token->macro;
    m_report->Flush();
    return macro;
}

bool wxHTMLParser::Process(bool output, const std::optional<wxString>& group, int row)
{
    if (m_input == nullptr || m_output == nullptr || m_maps == nullptr)
        return true;
    if (!Load())
        return false;
    bool done = false;
    try
    {
        done = Run(output, BlockOf(group), row);
    }
    catch (const TemplateError& error)
    {
        wxLogError("%s", error.message);
    }
    m_report->Flush();
    return done;
}

const sHTMLToken* wxHTMLParser::NextMacro(bool output)
{
    const std::vector<sHTMLToken>& tokens = m_template->tokens;
    while (m_position < tokens.size())
    {
        const sHTMLToken& token = tokens[m_position++];
        if (token.kind == sHTMLToken::Kind::Macro)
            return &token;
        if (token.kind == sHTMLToken::Kind::Empty)
            return nullptr;
        if (output)
            m_report->Write(m_template->source.data() + token.offset, token.length);
    }
    return nullptr;
}

bool wxHTMLParser::Run(bool output, const Block& block, int row)
{
    // An ELIF hands the rest of the level to its branch, which runs as this level goes on; the level
    // then ends as a directive ended it. The chain of branches needs no stack of its own.
    bool branched = false;
    for (;;)
    {
        if (block.name == nullptr)
        {
            const Step step = ProcessRow(output, block, 0);
            if (step == Step::Branch)
            {
                branched = true;
                continue;
            }
            return !branched && step != Step::Leave;
        }

        const size_t start = m_position;
        const int rows = block.table ? wxHTMLMaps::GetRowCount(*block.table) : 0;
        if (rows == 0)
            return SkipBlock() && !branched;
        bool restart = false;
        for (int counter = 0; counter < rows && !restart; ++counter)
        {
            const int index = row > 0 ? row : counter;
            const Step step = ProcessRow(output, block, index);
            if (step == Step::Leave)
                return false;
            if (step == Step::Branch)
            {
                // The branch is a level of its own, with the row index as its row.
                row = index;
                restart = true;
            }
            else if (step == Step::EndOfRow && counter + 1 < rows)
            {
                m_position = start;
            }
        }
        if (!restart)
            return !branched;
        branched = true;
    }
}

wxHTMLParser::Step wxHTMLParser::ProcessRow(bool& output, const Block& block, int row)
{
    for (;;)
    {
        const sHTMLToken* token = NextMacro(output);
        if (token == nullptr)
            return Step::EndOfInput;
        const Step step = HandleMacro(*token, output, block, row);
        if (step != Step::Next)
            return step;
    }
}

wxHTMLParser::Step wxHTMLParser::HandleMacro(const sHTMLToken& token, bool& output, const Block& block,
                                             int row)
{
    using Keyword = sHTMLToken::Keyword;
    switch (token.keyword)
    {
        case Keyword::Begin:
        {
            // Counted over included files too: each level repeats all below it once per row.
            if (m_report->blocks >= kMaxDepth)
                throw TemplateError{wxString::Format(
                    _("The report template nests repeated blocks deeper than %d levels."), kMaxDepth)};
            // Inside a block a row can name the group of a nested table.
            const wxString* name = &token.argument;
            if (block.name != nullptr && token.byReference)
                name = &LookUp(token, token.reference, block, row, false);
            const Block inner{name, m_maps->FindGroup(*name)};
            ++m_report->blocks;
            Run(output, inner, 0);
            --m_report->blocks;
            return Step::Next;
        }
        case Keyword::End:
            if (block.name != nullptr)
                return Step::EndOfRow;
            break;
        case Keyword::Include:
            if (output)
                Include(token, block, row);
            return Step::Next;
        case Keyword::If:
        {
            if (m_depth >= kMaxDepth)
                throw TemplateError{wxString::Format(
                    _("The report template nests conditional blocks deeper than %d levels."), kMaxDepth)};
            const bool holds = Condition(token, block, row);
            m_enabled[m_depth] = output;
            m_taken[m_depth] = holds;
            ++m_depth;
            Run(output && holds, block, row);
            return Step::Next;
        }
        case Keyword::Elif:
        {
            // With no open block the branch is written nowhere, like a branch whose block is switched off.
            const bool holds = Condition(token, block, row);
            bool branch = false;
            if (m_depth > 0)
            {
                branch = m_enabled[m_depth - 1] && !m_taken[m_depth - 1] && holds;
                m_taken[m_depth - 1] = m_taken[m_depth - 1] || holds;
            }
            output = branch;
            return Step::Branch;
        }
        case Keyword::Else:
            output = m_depth > 0 && m_enabled[m_depth - 1] && !m_taken[m_depth - 1];
            return Step::Next;
        case Keyword::Endif:
            if (m_depth > 0)
                --m_depth;
            return Step::Leave;
        case Keyword::Value:
            break;
    }
    if (output)
        WriteValue(token, block, row);
    return Step::Next;
}

bool wxHTMLParser::SkipBlock()
{
    int nested = 0;
    for (const sHTMLToken* token = NextMacro(false); token != nullptr; token = NextMacro(false))
    {
        if (token->keyword == sHTMLToken::Keyword::Begin)
            ++nested;
        else if (token->keyword == sHTMLToken::Keyword::End && nested-- == 0)
            return false;
    }
    return true;
}

void wxHTMLParser::Include(const sHTMLToken& token, const Block& block, int row)
{
    Report& report = *m_report;
    if (!m_output->IsOk() || report.chain.size() >= kMaxIncludeDepth)
        return;
    const wxString& fileName = token.argument;
    auto name = report.names.find(fileName);
    if (name == report.names.end())
    {
        Report::Name found{TemplateFileStatus::Missing, {}};
        found.status = IdentifyTemplateFile(fileName, found.id);
        LogSkipped(found.status, fileName);
        name = report.names.emplace(fileName, found).first;
    }
    if (name->second.status != TemplateFileStatus::Ok)
        return;
    const sHTMLFileId& id = name->second.id;
    if (std::find(report.chain.begin(), report.chain.end(), id) != report.chain.end())
        return;
    if (++report.includes > kMaxIncludes)
        throw TemplateError{
            wxString::Format(_("The report template includes files more than %u times."), kMaxIncludes)};
    auto file = report.files.find(id);
    if (file == report.files.end())
    {
        std::unique_ptr<sHTMLTemplate> read;
        const TemplateFileStatus status = ReadTemplateFile(fileName, id, read);
        LogSkipped(status, fileName);
        file = report.files.emplace(id, std::move(read)).first;
    }
    if (!file->second)
        return;

    const IncludeLevel level(report.chain, id);
    wxHTMLParser included;
    included.m_template = file->second;
    included.m_output = m_output;
    included.m_maps = m_maps;
    included.m_report = m_report;
    included.Run(true, block, row);
}

const wxString& wxHTMLParser::LookUp(const sHTMLToken& token, const wxString& name, const Block& block,
                                     int row, bool plainValues) const
{
    if (block.table != nullptr)
    {
        if (token.table != block.table)
        {
            token.table = block.table;
            token.column = wxHTMLMaps::FindColumn(*block.table, name);
        }
        const wxHTMLMaps::Column* column = token.column;
        if (column != nullptr && row >= 0 && static_cast<size_t>(row) < column->size() &&
            (!plainValues || (*column)[row].length() != name.length() || (*column)[row] != name))
            return (*column)[row];
    }
    if (!plainValues)
        return name;
    if (!token.plainResolved)
    {
        token.plain = m_maps->FindValue(name);
        token.plainResolved = true;
    }
    return token.plain ? *token.plain : name;
}

bool wxHTMLParser::Condition(const sHTMLToken& token, const Block& block, int row) const
{
    const wxString& value = LookUp(token, token.conditionName, block, row);
    const bool holds = token.compares ? value == token.expected : value != token.conditionName;
    return holds != token.negated;
}

void wxHTMLParser::WriteValue(const sHTMLToken& token, const Block& block, int row)
{
    const wxString* value = &LookUp(token, token.valueName, block, row);
    if (!token.fallback.empty() && *value == token.valueName)
        value = &token.fallback;
    AppendUtf8(*value, m_report->buffer);
    if (m_report->buffer.size() >= kOutputBufferSize)
        m_report->Flush();
}
