// Collects what the code under test logs, for the duration of a test.
#pragma once

#include <wx/log.h>

#include <vector>

class LogCapture : public wxLog
{
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

    const std::vector<wxString>& Errors() const { return m_errors; }
    bool HasErrorContaining(const wxString& text) const
    {
        for (const wxString& error : m_errors)
        {
            if (error.Contains(text))
                return true;
        }
        return false;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            m_errors.push_back(msg);
    }

private:
    wxLog* m_previous;
    std::vector<wxString> m_errors;
};
