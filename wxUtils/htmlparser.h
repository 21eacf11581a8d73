// Fills an HTML report template with the values of a wxHTMLMaps: template bytes are copied unchanged,
// macros $(...) are replaced by values or steer the copying (conditions, repeated blocks, included files).
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/stream.h>

#include <memory>
#include <optional>

struct sHTMLTemplate;
struct sHTMLToken;

class wxHTMLParser
{
public:
    wxHTMLParser();
    virtual ~wxHTMLParser();

    // The template stream is not owned; parsing reads it to its end once and splits it into text and
    // macros, so the rows of a block need no seeking back.
    bool SetInput(wxInputStream* input);
    // The group and row are for a template that is itself the body of a block; a whole report has none.
    bool Parse(wxOutputStream& output, const wxHTMLMaps& maps,
               const std::optional<wxString>& group = std::nullopt, int row = 0);

    wxString ReadMacro(bool output);
    // True when the input (or the last row of a block) ended the level, false when a directive did.
    bool Process(bool output, const std::optional<wxString>& group, int row);

private:
    enum class Step
    {
        Next,
        EndOfInput,
        EndOfRow,
        Leave,
        // An ELIF: the level goes on as its branch and then ends as a directive ended it.
        Branch
    };

    // The group of a repeated block with its table, looked up once for all its rows.
    struct Block
    {
        const wxString* name = nullptr;
        const wxHTMLMaps::Group* table = nullptr;
    };
    // What the levels of one report share, those of included files too.
    struct Report;

    static constexpr int kMaxDepth = 16;

    bool Load();
    Block BlockOf(const std::optional<wxString>& group) const;
    // The next macro after writing the text before it; null at the end of the input or an empty macro.
    const sHTMLToken* NextMacro(bool output);
    bool Run(bool output, const Block& block, int row);
    Step ProcessRow(bool& output, const Block& block, int row);
    Step HandleMacro(const sHTMLToken& token, bool& output, const Block& block, int row);
    bool SkipBlock();
    void Include(const sHTMLToken& token, const Block& block, int row);
    const wxString& LookUp(const sHTMLToken& token, const wxString& name, const Block& block, int row,
                           bool plainValues = true) const;
    bool Condition(const sHTMLToken& token, const Block& block, int row) const;
    void WriteValue(const sHTMLToken& token, const Block& block, int row);

    wxInputStream* m_input;
    wxOutputStream* m_output;
    const wxHTMLMaps* m_maps;
    int m_depth;
    bool m_enabled[kMaxDepth];
    bool m_taken[kMaxDepth];
    std::shared_ptr<sHTMLTemplate> m_template;
    size_t m_position = 0;
    std::unique_ptr<Report> m_ownReport;
    Report* m_report = nullptr;
};
