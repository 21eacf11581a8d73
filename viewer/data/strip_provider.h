// The provider of strip mode: the current value, time and state of a TAG from table invalues.
#pragma once

#include "viewer/data/db_provider.h"

class wxDbVibroIn;

class wxStripDataProvider : public wxDbDataProvider
{
public:
    wxStripDataProvider(const wxString& dsn, const wxString& user, const wxString& password);
    ~wxStripDataProvider() override;

    // The TAG's row: value, time in whole seconds since 1970 (UTC) and, when state is given, its state.
    // false when the TAG has no row.
    virtual bool ReadCurrent(long tagId, double* value, double* time, int* state);

private:
    std::unique_ptr<wxDbVibroIn> m_in;
};
