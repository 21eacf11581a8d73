// The program's configuration kept in the plant database: a file configuration over a local mirror file
// whose lines are read from table userconf (or rootconf) at start and written back at every flush.
#pragma once

#include <wx/fileconf.h>
#include <wx/string.h>
#include <wx/textfile.h>

class wxDb;
class wxDbVibro;

// The database side: the mirror file and its lines in the configuration tables.
class wxDbVibroConf
{
public:
    wxDbVibroConf(wxDb* db, const wxString& appName, bool superUser);
    virtual ~wxDbVibroConf();
    wxDbVibroConf(const wxDbVibroConf&) = delete;
    wxDbVibroConf& operator=(const wxDbVibroConf&) = delete;

    const wxString& GetMirrorPath() const { return m_mirrorPath; }

protected:
    // The stored lines into the mirror file; a user without lines of their own gets the shared ones.
    bool Load();
    // The mirror file's lines into the database in one transaction: false, with nothing changed, when
    // the file cannot be read or a delete or insert fails.
    bool Save();

    wxDb* m_db;
    bool m_superUser;
    wxString m_fileName;
    wxString m_mirrorPath;
    wxString m_appName;
    wxString m_userName;
    wxTextFile m_textFile;

private:
    bool SaveLines();
};

class wxDbConfig : public wxDbVibroConf, public wxFileConfig
{
public:
    wxDbConfig(wxDbVibro& connection, const wxString& appName);
    ~wxDbConfig() override;

    bool Flush(bool currentOnly = false) override;
};
