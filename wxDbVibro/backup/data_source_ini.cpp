#include "wxDbVibro/backup/data_source_ini.h"

// The narrow calls: the values are UTF-8, and wxWidgets defines UNICODE, which would map them to the wide
// ones.
#define SQL_NOUNICODEMAP
#include <odbcinst.h>

#include <vector>

namespace
{
const char kOdbcIni[] = "odbc.ini";
const char kDataSourceList[] = "ODBC Data Sources";

// The driver manager's mode for the calls of one function, put back afterwards.
class cConfigMode
{
public:
    explicit cConfigMode(UWORD mode)
    {
        SQLGetConfigMode(&m_previous);
        SQLSetConfigMode(mode);
    }
    ~cConfigMode() { SQLSetConfigMode(m_previous); }
    cConfigMode(const cConfigMode&) = delete;
    cConfigMode& operator=(const cConfigMode&) = delete;

private:
    UWORD m_previous = ODBC_BOTH_DSN;
};

wxString ReadValue(const wxString& section, const wxString& key)
{
    char value[1024] = "";
    const cConfigMode both(ODBC_BOTH_DSN);
    SQLGetPrivateProfileString(section.utf8_str(), key.utf8_str(), "", value, sizeof value, kOdbcIni);
    return wxString::FromUTF8(value);
}

bool WriteValue(const wxString& section, const wxString& key, const wxString& value)
{
    return SQLWritePrivateProfileString(section.utf8_str(), key.utf8_str(), value.utf8_str(), kOdbcIni);
}
} // namespace

wxString ReadDataSourceValue(const wxString& dsn, const wxString& key)
{
    return ReadValue(dsn, key);
}

wxString ReadDataSourceDriverDescription(const wxString& dsn)
{
    // unixODBC finds a data source by its section alone, so many files list none: the section's driver
    // names it as well.
    const wxString listed = ReadValue(kDataSourceList, dsn);
    return listed.empty() ? ReadValue(dsn, "Driver") : listed;
}

bool WriteUserDataSourceLike(const wxString& sourceDsn, const wxString& newDsn, const wxString& description,
                             const wxString& database, const wxString& user)
{
    struct sCopied
    {
        const char* key;
        wxString value;
    };
    std::vector<sCopied> values = {
        {"Driver", {}}, {"Server", {}}, {"Port", {}}, {"Socket", {}}, {"Charset", {}}};
    for (sCopied& copied : values)
        copied.value = ReadValue(sourceDsn, copied.key);

    const cConfigMode inUserFile(ODBC_USER_DSN);
    // Removing the section first leaves no password or other value of an earlier data source of that name.
    SQLWritePrivateProfileString(newDsn.utf8_str(), nullptr, nullptr, kOdbcIni);
    bool written = WriteValue(kDataSourceList, newDsn, description);
    for (const sCopied& copied : values)
    {
        if (!copied.value.empty())
            written = WriteValue(newDsn, copied.key, copied.value) && written;
    }
    written = WriteValue(newDsn, "Database", database) && written;
    return WriteValue(newDsn, "UID", user) && written;
}
