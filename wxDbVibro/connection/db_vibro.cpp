#include "wxDbVibro/connection/db_vibro.h"

#include "platform/odbc/connect_info.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/parameters.h"
#include "wxDbVibro/connection/db_general.h"
#include "wxDbVibro/connection/db_rights.h"
#include "wxDbVibro/connection/db_utils.h"

#include <wx/intl.h>

wxDbVibro::wxDbVibro(const wxString& dsn, const wxString& user, const wxString& password)
{
    m_connectInf = std::make_unique<wxDbConnectInf>(nullptr, dsn, user, password);
    if (!m_connectInf->GetHenv())
    {
        MyHandleError(_("DB ENV ERROR: Cannot allocate ODBC env handle"), nullptr);
        m_connectInf.reset();
        return;
    }
    m_db = std::make_unique<wxDb>(m_connectInf->GetHenv(), true);
    // Writers commit right after a write succeeds and roll back when it fails.
    m_db->autoCommit = false;
    if (!m_db->Open(*m_connectInf))
    {
        MyHandleError(_("CONNECTION ERROR: Cannot get DB connection"), m_db.get());
        m_db.reset();
        m_connectInf.reset();
        return;
    }
    if (!DbGetServerName(m_db.get()).Contains("localhost"))
        m_db->ExecSql("SET wait_timeout=600");
    m_general = std::make_unique<wxDbVibroGe>(m_db.get(), true);
    m_accessLevel = ReadAccessLevel(*m_db);
    // The rights were read in a transaction of their own; end it so that later reads see fresh rows.
    m_db->CommitTrans();
}

wxDbVibro::~wxDbVibro()
{
    m_general.reset();
    if (m_db)
    {
        wxDbFreeConnection(m_db.get());
        m_db.reset();
    }
    // Only this object's own connection closes: another one of the program (a second login) stays open.
    m_connectInf.reset();
}

wxString wxDbVibro::GetLastError() const
{
    if (!m_db)
        return wxString();
    for (int i = wxDB_MAX_ERROR_HISTORY - 1; i >= 0; --i)
    {
        if (!m_db->GetErrorText(i).empty())
            return m_db->GetErrorText(i);
    }
    return wxString();
}

wxString wxDbVibro::GetGeneralValue(const wxString& name, const wxString& defaultValue) const
{
    if (!m_general)
        return defaultValue;
    m_general->SetWhereClause("ShortName=?", wxDbParams().AddText(name));
    const bool found = m_general->Query() && m_general->GetNext();
    const wxString value = found ? m_general->GetValue() : defaultValue;
    // A read leaves no transaction open, so that later reads see fresh rows.
    m_db->CommitTrans();
    return value;
}
