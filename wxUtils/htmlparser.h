// Fills an HTML report template with the values of a wxHTMLMaps: template bytes are copied unchanged,
// macros $(...) are replaced by values or steer the copying (conditions, repeated blocks, included files).
#pragma once

#include "wxUtils/htmlmaps.h"

#include <wx/stream.h>

#include <optional>

class wxHTMLParser
{
public:
    wxHTMLParser();
    virtual ~wxHTMLParser() = default;

    // The template stream is not owned and must be able to seek back for the rows of a block.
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
        Leave
    };

    static constexpr int kMaxDepth = 16;

    Step ProcessRow(bool& output, const std::optional<wxString>& group, int row);
    Step HandleMacro(const wxString& macro, bool& output, const std::optional<wxString>& group, int row);
    bool SkipBlock();
    void Rewind(wxFileOffset position);
    void Include(const wxString& macro, const std::optional<wxString>& group, int row);
    wxString LookUp(const wxString& name, const std::optional<wxString>& group, int row) const;
    bool Condition(const wxString& macro, const std::optional<wxString>& group, int row) const;
    void WriteValue(const wxString& macro, const std::optional<wxString>& group, int row);

    wxInputStream* m_input;
    wxOutputStream* m_output;
    const wxHTMLMaps* m_maps;
    int m_depth;
    bool m_enabled[kMaxDepth];
    bool m_taken[kMaxDepth];
};
