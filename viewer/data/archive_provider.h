// The provider of archive mode: the archived values and states of a TAG from table archivescalar, within a
// time range, from a given row on.
#pragma once

#include "viewer/data/db_provider.h"

#include <wx/datetime.h>

#include <vector>

class wxDbVibroAs;

class wxCurvaDataProvider : public wxDbDataProvider
{
public:
    wxCurvaDataProvider(const wxString& dsn, const wxString& user, const wxString& password);
    ~wxCurvaDataProvider() override;

    // The general setting "ArchivePeriod" (C notation) when above 0, else 60 seconds.
    double GetPeriod() override;

    // Stores each end that differs from the stored one (an invalid time: no bound); true when one changed.
    virtual bool SetRange(const wxDateTime& start, const wxDateTime& end);
    // Rows added later are always fetched: the range is open at its end.
    virtual bool IsOpenEnd() const { return true; }
    // The TAG's rows in the range with an ID above *lastId (0 when lastId is null), in time order: values
    // gets value and state of each row, times its time in whole seconds since 1970 (UTC). *lastId becomes
    // the largest ID fetched, so rows stored late with an earlier time are not read twice. false, with
    // *lastId unchanged, when the query fails or no row matches.
    virtual bool ReadArchive(long tagId, std::vector<double>& values, std::vector<double>& times, int* count,
                             long* lastId);

    const wxDateTime& GetStart() const { return m_start; }
    const wxDateTime& GetEnd() const { return m_end; }

private:
    std::unique_ptr<wxDbVibroAs> m_archive;
    wxDateTime m_start;
    wxDateTime m_end;
};
