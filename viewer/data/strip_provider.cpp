/*
 * Reads one TAG's current value, time and state by key, through a table object created only when
 * the base class has a database.
 */
#include "viewer/data/strip_provider.h"

#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_invalues.h"
#include "wxDbVibro/connection/db_vibro.h"

wxStripDataProvider::wxStripDataProvider(const wxString& dsn, const wxString& user, const wxString& password)
    : wxDbDataProvider(dsn, user, password, false)
{
    if (!m_ok)
        return;
    m_in = std::make_unique<wxDbVibroIn>(m_db->GetDb(), false);
    m_ok = m_in != nullptr;
}

wxStripDataProvider::~wxStripDataProvider() = default;

bool wxStripDataProvider::ReadCurrent(long tagId, double* value, double* time, int* state)
{
    if (!m_in)
        return false;
    // The object is reused for every call; clearing must come before the key is set, or it would
    // wipe TAGID.
    m_in->ClearMemberVars();
    m_in->TAGID = static_cast<SQLUINTEGER>(tagId);
    if (!m_in->QueryOnKeyFields() || !m_in->GetNext())
        return false;
    *value = m_in->Value;
    SQL_TIMESTAMP_STRUCT whole = m_in->Time;
    // The time goes out in whole seconds: 12:00:00.750 gives the ticks of 12:00:00.
    whole.fraction = 0;
    const wxDateTime at = DateTimeFromColumn(whole);
    *time = at.IsValid() ? static_cast<double>(at.GetTicks()) : 0.0;
    if (state)
        *state = static_cast<int>(m_in->StateID);
    return true;
}
