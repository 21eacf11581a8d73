/*
 * Turns template bytes into a list of tokens, and reads those bytes from a stream or a file.
 * SplitTemplate cuts the source into text runs, kept as offsets, and decoded macros, which
 * Classify takes apart once. Files need two steps: IdentifyTemplateFile yields a device and inode
 * pair, and ReadTemplateFile opens the name and accepts it only if that pair still matches.
 */
#include "wxUtils/htmltemplate.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The length of a UTF-8 sequence as its first byte tells it; anything else stands alone.
size_t SequenceLength(unsigned char lead)
{
    // Each mask keeps the leading one bits and the zero after them: 0xC3 & 0xE0 is 0xC0, hence two
    // bytes, while a continuation byte such as 0xA9 matches none and yields 1.
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// Appends the character of a sequence of two to four bytes; overlong forms, surrogates, code points above
// U+10FFFF and cut sequences are no character and append nothing.
void AppendSequence(const unsigned char* bytes, size_t length, size_t expected, wxString& text)
{
    if (length < expected)
        return;
    // Both tables are indexed by the sequence length, so entries 0 and 1 are padding. The bytes E2
    // 82 AC give 0x2, then 0x82, then 0x20AC.
    static const unsigned char leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = bytes[0] & leadBits[expected];
    for (size_t i = 1; i < expected; ++i)
    {
        if ((bytes[i] & 0xC0) != 0x80)
            return;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, and is dropped as overlong.
    if (code < smallest[expected] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return;
    text += wxUniChar(static_cast<wxUint32>(code));
}

void Classify(sHTMLToken& token)
{
    const wxString& macro = token.macro;
    // Without a space BeforeFirst returns the whole macro, so a bare END or ELSE matches too; any
    // other word keeps the default keyword Value.
    const wxString keyword = macro.BeforeFirst(' ');
    using Keyword = sHTMLToken::Keyword;
    if (keyword == wxS("BEGIN"))
        token.keyword = Keyword::Begin;
    else if (keyword == wxS("END"))
        token.keyword = Keyword::End;
    else if (keyword == wxS("INCLUDE"))
        token.keyword = Keyword::Include;
    else if (keyword == wxS("IF"))
        token.keyword = Keyword::If;
    else if (keyword == wxS("ELIF"))
        token.keyword = Keyword::Elif;
    else if (keyword == wxS("ELSE"))
        token.keyword = Keyword::Else;
    else if (keyword == wxS("ENDIF"))
        token.keyword = Keyword::Endif;

    // Set for every keyword, because END can also be written as a value. "X=abc" gives the name X
    // and the fallback abc; "X=" has an empty fallback, so its name keeps the equals sign.
    token.fallback = macro.AfterFirst('=');
    token.valueName = token.fallback.empty() ? macro : macro.BeforeFirst('=');
    switch (token.keyword)
    {
        case Keyword::Begin:
            token.argument = macro.AfterLast(' ');
            // "BEGIN $SUB" gives the argument $SUB and the reference SUB.
            token.byReference = token.argument.StartsWith(wxS("$"));
            token.reference = token.argument.AfterLast('$');
            break;
        case Keyword::Include:
            token.argument = macro.AfterLast(' ');
            token.argument.Replace(wxS("\""), wxString());
            break;
        case Keyword::If:
        case Keyword::Elif:
        {
            // The name is cut off at the first equals sign before its last space is sought, so "IF
            // X=a b" compares X with "a b". "IF !$X=5" becomes the name X, expected 5, negated.
            token.compares = macro.Find('=') != wxNOT_FOUND;
            token.expected = macro.AfterFirst('=');
            wxString name = (token.compares ? macro.BeforeFirst('=') : macro).AfterLast(' ');
            token.negated = name.StartsWith(wxS("!"));
            if (token.negated)
                name = name.AfterFirst('!');
            // A "$" before the name is dropped; a condition always names a value.
            if (name.StartsWith(wxS("$")))
                name = name.AfterLast('$');
            token.conditionName = name;
            break;
        }
        default:
            break;
    }
}

void AddText(sHTMLTemplate& result, size_t begin, size_t end)
{
    // Adjacent macros have no bytes between them and get no text token.
    if (end <= begin)
        return;
    sHTMLToken token;
    token.offset = begin;
    token.length = end - begin;
    result.tokens.push_back(std::move(token));
}

void AddMacro(sHTMLTemplate& result, wxString& macro)
{
    sHTMLToken token;
    if (macro.empty())
    {
        token.kind = sHTMLToken::Kind::Empty;
    }
    else
    {
        token.kind = sHTMLToken::Kind::Macro;
        // The swap leaves the caller's string empty, ready to collect the next macro.
        token.macro.swap(macro);
        Classify(token);
    }
    result.tokens.push_back(std::move(token));
    macro.clear();
}

// Closes the descriptor it owns.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::unique_ptr<sHTMLTemplate> SplitTemplate(std::string source)
{
    auto result = std::make_unique<sHTMLTemplate>();
    // The source moves to its final place before pointers into it are taken, as moving a string
    // can relocate its bytes.
    result->source = std::move(source);
    const std::string& text = result->source;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t textBegin = 0;
    bool inMacro = false;
    wxString macro;
    for (size_t i = 0; i < size;)
    {
        const unsigned char c = bytes[i++];
        if (!inMacro)
        {
            if (c != '$')
                continue;
            if (i < size && bytes[i] == '(')
            {
                // i - 1 is the position of the "$", which stays out of the text. "a$(X)b" gives
                // the text 0 to 1, the macro X, and text starting again at 5.
                AddText(*result, textBegin, i - 1);
                ++i;
                inMacro = true;
                continue;
            }
            // The byte after a "$" stays text without being looked at, so "$$(" is text as well.
            if (i < size)
                ++i;
            continue;
        }
        if (c == ')')
        {
            AddMacro(*result, macro);
            inMacro = false;
            textBegin = i;
            continue;
        }
        const size_t length = SequenceLength(c);
        if (length == 1)
        {
            // A lone byte above ASCII is no valid sequence and adds nothing.
            if (c < 0x80)
                macro += wxUniChar(static_cast<wxUint32>(c));
            continue;
        }
        // The rest of the sequence is taken unseen: a ")" inside it does not end the macro.
        const size_t available = std::min(length, size - (i - 1));
        AppendSequence(bytes + i - 1, available, length, macro);
        // The lead byte was already passed when it was read, so only the remaining bytes are
        // skipped.
        i += available - 1;
    }
    // Input that ends after "$(X" still yields the macro X, and the text before it was added when
    // the macro opened.
    if (inMacro)
        AddMacro(*result, macro);
    else
        AddText(*result, textBegin, size);
    return result;
}

std::unique_ptr<sHTMLTemplate> ReadTemplate(wxInputStream& input)
{
    std::string source;
    char buffer[64 * 1024];
    for (;;)
    {
        input.Read(buffer, sizeof(buffer));
        const size_t read = input.LastRead();
        if (read == 0)
            break;
        // Tested before appending, so the source never outgrows the limit; a template of exactly
        // the limit passes.
        if (source.size() + read > kMaxTemplateSize)
        {
            wxLogError(_("The report template is larger than %u MiB."), kMaxTemplateSizeMiB);
            return nullptr;
        }
        source.append(buffer, read);
    }
    return SplitTemplate(std::move(source));
}

TemplateFileStatus IdentifyTemplateFile(const wxString& fileName, sHTMLFileId& id)
{
    struct stat status;
    // stat follows symbolic links, so a link and its target get the same identity. The id is
    // written only when the result is Ok.
    if (stat(fileName.fn_str(), &status) != 0)
        return TemplateFileStatus::Missing;
    if (!S_ISREG(status.st_mode))
        return TemplateFileStatus::NotRegular;
    id = {status.st_dev, status.st_ino};
    return TemplateFileStatus::Ok;
}

TemplateFileStatus ReadTemplateFile(const wxString& fileName, const sHTMLFileId& id,
                                    std::unique_ptr<sHTMLTemplate>& result)
{
    // Not blocking: a pipe put in place of the file since it was identified must not hold the report.
    const FileDescriptor file(open(fileName.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    // fstat examines the opened descriptor, so the file checked is the very one read below,
    // whatever the name refers to by then.
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0)
        return TemplateFileStatus::Missing;
    // A different regular file under the same name is also reported as NotRegular.
    if (!S_ISREG(status.st_mode) || !(sHTMLFileId{status.st_dev, status.st_ino} == id))
        return TemplateFileStatus::NotRegular;
    std::string source;
    char buffer[64 * 1024];
    for (;;)
    {
        const ssize_t read = ::read(file.Get(), buffer, sizeof(buffer));
        // A signal interrupted the call before it delivered data, so the read is simply repeated.
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return TemplateFileStatus::Missing;
        if (read == 0)
            break;
        // Files that grow while read (or claim no size, as in /proc) are held to the same limit.
        if (source.size() + static_cast<size_t>(read) > kMaxTemplateSize)
            return TemplateFileStatus::TooLarge;
        source.append(buffer, static_cast<size_t>(read));
    }
    // Reached only after a complete read; the failing returns above leave result untouched.
    result = SplitTemplate(std::move(source));
    return TemplateFileStatus::Ok;
}
