#include "wxUtils/htmlparser.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// A template that includes itself, directly or through others, would otherwise never end: a file already
// being included further up is skipped like a file that cannot be opened, and so are includes nested
// deeper than a sane template needs.
constexpr size_t kMaxIncludeDepth = 16;
thread_local std::vector<wxString> t_includeStack;

constexpr size_t kOutputBufferSize = 64 * 1024;

class IncludeLevel
{
public:
    explicit IncludeLevel(const wxString& path) { t_includeStack.push_back(path); }
    ~IncludeLevel() { t_includeStack.pop_back(); }
    IncludeLevel(const IncludeLevel&) = delete;
    IncludeLevel& operator=(const IncludeLevel&) = delete;
};

// A fault of the template that makes the rest of the report meaningless. It unwinds every level, those
// of included files too, up to Parse.
struct TemplateError
{
    wxString message;
};

// Template text goes out in runs instead of byte by byte, so a file output stays fast.
class ByteRun
{
public:
    explicit ByteRun(wxOutputStream* output) : m_output(output) {}
    ~ByteRun() { Flush(); }
    ByteRun(const ByteRun&) = delete;
    ByteRun& operator=(const ByteRun&) = delete;

    void Put(int byte)
    {
        if (m_output == nullptr)
            return;
        if (m_size == sizeof(m_bytes))
            Flush();
        m_bytes[m_size++] = static_cast<char>(byte);
    }

private:
    void Flush()
    {
        if (m_size > 0)
            m_output->Write(m_bytes, m_size);
        m_size = 0;
    }

    wxOutputStream* m_output;
    char m_bytes[4096];
    size_t m_size = 0;
};

// The length of a UTF-8 sequence as its first byte tells it; anything else stands alone.
int SequenceLength(int lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

std::unique_ptr<wxFFileInputStream> OpenQuietly(const wxString& fileName)
{
    wxLogNull quiet;
    auto input = std::make_unique<wxFFileInputStream>(fileName);
    if (!input->IsOk())
        input.reset();
    return input;
}
} // namespace

wxHTMLParser::wxHTMLParser() : m_input(nullptr), m_output(nullptr), m_maps(nullptr), m_depth(0)
{
}

bool wxHTMLParser::SetInput(wxInputStream* input)
{
    m_input = nullptr;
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

    // The template is read byte by byte and the report goes out in small pieces; buffers keep both fast
    // on unbuffered file streams as well.
    wxInputStream* const input = m_input;
    wxBufferedInputStream bufferedInput(*input);
    wxBufferedOutputStream bufferedOutput(output, kOutputBufferSize);
    m_input = &bufferedInput;
    m_output = &bufferedOutput;
    bool done = false;
    try
    {
        done = Process(true, group, row);
    }
    catch (const TemplateError& error)
    {
        wxLogError("%s", error.message);
    }
    bufferedOutput.Sync();
    m_input = input;
    m_output = &output;
    return done;
}

wxString wxHTMLParser::ReadMacro(bool output)
{
    wxString macro;
    if (m_input == nullptr || m_output == nullptr || m_input->Eof())
        return macro;
    ByteRun text(output ? m_output : nullptr);
    bool inMacro = false;
    for (int c = m_input->GetC(); c != wxEOF; c = m_input->GetC())
    {
        if (!inMacro)
        {
            if (c != '$')
            {
                text.Put(c);
                continue;
            }
            const int next = m_input->GetC();
            if (next == '(')
            {
                inMacro = true;
                continue;
            }
            text.Put(c);
            if (next != wxEOF)
                text.Put(next);
            continue;
        }
        if (c == ')')
            return macro;
        const int length = SequenceLength(c);
        if (length == 1)
        {
            // A lone byte above ASCII is no valid sequence and adds nothing.
            if (c < 0x80)
                macro += wxUniChar(c);
            continue;
        }
        char sequence[4] = {static_cast<char>(c)};
        int read = 1;
        for (int next; read < length && (next = m_input->GetC()) != wxEOF; ++read)
            sequence[read] = static_cast<char>(next);
        macro += wxString::FromUTF8(sequence, read);
    }
    return macro;
}

bool wxHTMLParser::Process(bool output, const std::optional<wxString>& group, int row)
{
    if (m_input == nullptr || m_output == nullptr || m_maps == nullptr)
        return true;
    if (!group)
        return ProcessRow(output, group, 0) != Step::Leave;

    const wxFileOffset start = m_input->TellI();
    const int rows = m_maps->GetRowCount(*group);
    if (rows == 0)
        return SkipBlock();
    for (int counter = 0; counter < rows; ++counter)
    {
        const Step step = ProcessRow(output, group, row > 0 ? row : counter);
        if (step == Step::Leave)
            return false;
        if (step == Step::EndOfRow && counter + 1 < rows)
            Rewind(start);
    }
    return true;
}

wxHTMLParser::Step wxHTMLParser::ProcessRow(bool& output, const std::optional<wxString>& group, int row)
{
    for (;;)
    {
        const wxString macro = ReadMacro(output);
        if (macro.empty())
            return Step::EndOfInput;
        const Step step = HandleMacro(macro, output, group, row);
        if (step != Step::Next)
            return step;
    }
}

wxHTMLParser::Step wxHTMLParser::HandleMacro(const wxString& macro, bool& output,
                                             const std::optional<wxString>& group, int row)
{
    const wxString keyword = macro.BeforeFirst(' ');
    if (keyword == wxS("BEGIN"))
    {
        wxString name = macro.AfterLast(' ');
        // Inside a block a row can name the group of a nested table.
        if (group && name.StartsWith(wxS("$")))
            name = m_maps->GetListValue(*group, name.AfterLast('$'), row);
        Process(output, name, 0);
        return Step::Next;
    }
    if (group && keyword == wxS("END"))
        return Step::EndOfRow;
    if (keyword == wxS("INCLUDE"))
    {
        if (output)
            Include(macro, group, row);
        return Step::Next;
    }
    if (keyword == wxS("IF"))
    {
        if (m_depth >= kMaxDepth)
            throw TemplateError{wxString::Format(
                _("The report template nests conditional blocks deeper than %d levels."), kMaxDepth)};
        const bool holds = Condition(macro, group, row);
        m_enabled[m_depth] = output;
        m_taken[m_depth] = holds;
        ++m_depth;
        Process(output && holds, group, row);
        return Step::Next;
    }
    if (keyword == wxS("ELIF"))
    {
        // With no open block the branch is written nowhere, like a branch whose block is switched off.
        const bool holds = Condition(macro, group, row);
        bool branch = false;
        if (m_depth > 0)
        {
            branch = m_enabled[m_depth - 1] && !m_taken[m_depth - 1] && holds;
            m_taken[m_depth - 1] = m_taken[m_depth - 1] || holds;
        }
        Process(branch, group, row);
        return Step::Leave;
    }
    if (keyword == wxS("ELSE"))
    {
        output = m_depth > 0 && m_enabled[m_depth - 1] && !m_taken[m_depth - 1];
        return Step::Next;
    }
    if (keyword == wxS("ENDIF"))
    {
        if (m_depth > 0)
            --m_depth;
        return Step::Leave;
    }
    if (output)
        WriteValue(macro, group, row);
    return Step::Next;
}

bool wxHTMLParser::SkipBlock()
{
    int nested = 0;
    for (wxString macro = ReadMacro(false); !macro.empty(); macro = ReadMacro(false))
    {
        const wxString keyword = macro.BeforeFirst(' ');
        if (keyword == wxS("BEGIN"))
            ++nested;
        else if (keyword == wxS("END") && nested-- == 0)
            return false;
    }
    return true;
}

void wxHTMLParser::Rewind(wxFileOffset position)
{
    if (position == wxInvalidOffset || m_input->SeekI(position) == wxInvalidOffset)
        throw TemplateError{_("The report template cannot be read again for the next row of a block.")};
}

void wxHTMLParser::Include(const wxString& macro, const std::optional<wxString>& group, int row)
{
    wxString fileName = macro.AfterLast(' ');
    fileName.Replace(wxS("\""), wxString());
    if (!m_output->IsOk() || t_includeStack.size() >= kMaxIncludeDepth)
        return;
    wxFileName path(fileName);
    path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    const wxString fullPath = path.GetFullPath();
    if (std::find(t_includeStack.begin(), t_includeStack.end(), fullPath) != t_includeStack.end())
        return;
    const std::unique_ptr<wxFFileInputStream> input = OpenQuietly(fileName);
    if (!input)
        return;
    const IncludeLevel level(fullPath);
    wxHTMLParser included;
    included.m_input = input.get();
    included.m_output = m_output;
    included.m_maps = m_maps;
    included.Process(true, group, row);
}

wxString wxHTMLParser::LookUp(const wxString& name, const std::optional<wxString>& group, int row) const
{
    if (group)
    {
        const wxString value = m_maps->GetListValue(*group, name, row);
        if (value != name)
            return value;
    }
    return m_maps->GetValue(name);
}

bool wxHTMLParser::Condition(const wxString& macro, const std::optional<wxString>& group, int row) const
{
    const bool compares = macro.Find('=') != wxNOT_FOUND;
    const wxString expected = macro.AfterFirst('=');
    wxString name = (compares ? macro.BeforeFirst('=') : macro).AfterLast(' ');
    const bool negated = name.StartsWith(wxS("!"));
    if (negated)
        name = name.AfterFirst('!');
    // A "$" before the name is dropped; a condition always names a value.
    if (name.StartsWith(wxS("$")))
        name = name.AfterLast('$');
    const wxString value = LookUp(name, group, row);
    const bool holds = compares ? value == expected : value != name;
    return holds != negated;
}

void wxHTMLParser::WriteValue(const wxString& macro, const std::optional<wxString>& group, int row)
{
    const wxString fallback = macro.AfterFirst('=');
    const wxString name = fallback.empty() ? macro : macro.BeforeFirst('=');
    wxString value = LookUp(name, group, row);
    if (value == name && !fallback.empty())
        value = fallback;
    const wxScopedCharBuffer utf8 = value.utf8_str();
    m_output->Write(utf8.data(), utf8.length());
}
