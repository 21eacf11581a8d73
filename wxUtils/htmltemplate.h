// A report template read once and split into runs of text and macros, so that the rows of a block and
// repeated inclusions read and decode nothing again; and the reading of template files within the limits
// that keep a report finite.
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/stream.h>

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

struct sHTMLToken
{
    enum class Kind
    {
        Text,
        Macro,
        // "$()", or a "$(" that the end of the input cuts short: it ends the level that reads it.
        Empty
    };
    enum class Keyword
    {
        Value,
        Begin,
        End,
        Include,
        If,
        Elif,
        Else,
        Endif
    };

    Kind kind = Kind::Text;
    Keyword keyword = Keyword::Value;
    // Text: the bytes in the template's source.
    size_t offset = 0;
    size_t length = 0;
    wxString macro;
    // As a value macro (END is one outside a block): the name and the default.
    wxString valueName;
    wxString fallback;
    // IF and ELIF: the condition's name and comparison value.
    wxString conditionName;
    wxString expected;
    bool compares = false;
    bool negated = false;
    // BEGIN: the group as written; INCLUDE: the file name.
    wxString argument;
    // BEGIN inside a block: the column naming the group when the argument starts with "$".
    bool byReference = false;
    wxString reference;

    // The cell looked up by this macro, resolved once per group instead of once per row.
    mutable const wxHTMLMaps::Group* table = nullptr;
    mutable const wxHTMLMaps::Column* column = nullptr;
    mutable bool plainResolved = false;
    mutable const wxString* plain = nullptr;
};

struct sHTMLTemplate
{
    std::string source;
    std::vector<sHTMLToken> tokens;
};

// Templates and included files beyond this size are refused: a sane report template is far smaller.
constexpr unsigned kMaxTemplateSizeMiB = 16;
constexpr size_t kMaxTemplateSize = kMaxTemplateSizeMiB * size_t{1024 * 1024};

// The identity of a file however it is named (links, other spellings of the path).
struct sHTMLFileId
{
    dev_t device;
    ino_t inode;
    bool operator<(const sHTMLFileId& other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
    bool operator==(const sHTMLFileId& other) const { return device == other.device && inode == other.inode; }
};

std::unique_ptr<sHTMLTemplate> SplitTemplate(std::string source);
// The rest of the stream; null (with the error logged) when it exceeds the size limit.
std::unique_ptr<sHTMLTemplate> ReadTemplate(wxInputStream& input);

enum class TemplateFileStatus
{
    Ok,
    // Missing or unreadable: skipped without a message, like any file that cannot be opened.
    Missing,
    // A device, pipe or folder: reading one might never end.
    NotRegular,
    TooLarge
};
// The identity of fileName (relative names against the current directory), when it is a regular file.
TemplateFileStatus IdentifyTemplateFile(const wxString& fileName, sHTMLFileId& id);
// The file's template, when it still is the regular file of id and within the size limit.
TemplateFileStatus ReadTemplateFile(const wxString& fileName, const sHTMLFileId& id,
                                    std::unique_ptr<sHTMLTemplate>& result);
