// Collects what the code under test logs, for the duration of a test: its errors and warnings
// (LogCapture), or the trace lines of one mask (TraceCapture).
#pragma once

#include <wx/log.h>

#include <vector>

class LogCapture : public wxLog
{
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

    const std::vector<wxString>& Errors() const { return m_errors; }
    const std::vector<wxString>& Warnings() const { return m_warnings; }
    bool HasErrorContaining(const wxString& text) const { return AnyContains(m_errors, text); }
    bool HasWarningContaining(const wxString& text) const { return AnyContains(m_warnings, text); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            m_errors.push_back(msg);
        else if (level == wxLOG_Warning)
            m_warnings.push_back(msg);
    }

private:
    static bool AnyContains(const std::vector<wxString>& messages, const wxString& text)
    {
        for (const wxString& message : messages)
        {
            if (message.Contains(text))
                return true;
        }
        return false;
    }

    wxLog* m_previous;
    std::vector<wxString> m_errors;
    std::vector<wxString> m_warnings;
};

// The trace lines of one mask while it lives; the mask is on meanwhile.
class TraceCapture : public wxLog
{
public:
    explicit TraceCapture(const wxString& mask) : m_mask(mask), m_previous(wxLog::SetActiveTarget(this))
    {
        wxLog::AddTraceMask(mask);
    }
    ~TraceCapture() override
    {
        wxLog::RemoveTraceMask(m_mask);
        wxLog::SetActiveTarget(m_previous);
    }

    std::vector<wxString> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Trace)
            lines.push_back(text);
    }

private:
    wxString m_mask;
    wxLog* m_previous;
};
