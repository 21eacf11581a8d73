// Counts the statements the database layer runs while it lives, by their traces under the SQL mask;
// warnings and errors logged meanwhile go to the standard error stream, other records are dropped.
#pragma once

#include "platform/odbc/statement.h"

#include <wx/log.h>

#include <cstdio>

class StatementCounter : public wxLog
{
public:
    StatementCounter() : m_previous(wxLog::SetActiveTarget(this)) { wxLog::AddTraceMask(kTraceSql); }
    ~StatementCounter() override
    {
        wxLog::RemoveTraceMask(kTraceSql);
        wxLog::SetActiveTarget(m_previous);
    }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    long statements = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Trace)
            ++statements;
        else if (level <= wxLOG_Warning)
            std::fprintf(stderr, "%s\n", message.utf8_str().data());
    }

private:
    wxLog* m_previous;
};
