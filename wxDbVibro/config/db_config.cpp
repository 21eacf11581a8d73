/*
 * Keeps an application's settings as lines of a database table, with a mirror file through which
 * wxFileConfig reads and edits them. Construction fills the mirror from the database before
 * wxFileConfig parses it; Flush and the destructor go the other way, writing the mirror first and
 * then replacing the table rows with its lines. Access level 4 works on the shared rootconf table,
 * while other users have their own rows in userconf.
 */
#include "wxDbVibro/config/db_config.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/config/db_conftable.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/files/safe_path.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// The mirror files are private to the user: settings may hold server names and report folders.
constexpr int kFolderMode = 0700;

// The XDG configuration folder of the user.
wxString UserConfigFolder()
{
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || folder.empty())
        folder = wxGetHomeDir() + "/.config";
    return folder;
}

bool MakeFolder(const wxString& folder)
{
    // kFolderMode applies only to folders made here; an existing one keeps its mode.
    return wxDirExists(folder) || wxFileName::Mkdir(folder, kFolderMode, wxPATH_MKDIR_FULL);
}

wxString ConfTableName(bool root)
{
    return root ? "rootconf" : "userconf";
}
} // namespace

wxDbVibroConf::wxDbVibroConf(wxDb* db, const wxString& appName, bool superUser)
    : m_db(db), m_superUser(superUser), m_appName(appName), m_userName(db ? db->GetUsername() : wxString())
{
    m_fileName = SafePathComponent(m_appName + "_" + m_userName + ".ini");
    wxString folder = UserConfigFolder() + "/Tarvik";
    if (!MakeFolder(folder))
        wxLogError(_("Cannot create the folder \"%s\""), folder);
    // The data source names the folder, the application and user the file, so settings from two
    // servers do not share a mirror.
    folder += "/" + SafePathComponent(db ? db->GetDatasourceName() : wxString());
    if (!MakeFolder(folder))
        wxLogError(_("Cannot create the folder \"%s\""), folder);
    m_mirrorPath = folder + "/" + m_fileName;
    if (!wxFileExists(m_mirrorPath))
        m_textFile.Create(m_mirrorPath);
    Load();
}

wxDbVibroConf::~wxDbVibroConf() = default;

namespace
{
// The rows of one configuration file: the application's, and the user's unless the table is shared.
struct ConfWhere
{
    // The same flag picks the text and the parameters, so the number of question marks always
    // matches the values added.
    ConfWhere(const wxString& appName, const wxString& user, bool root)
        : text(root ? "AppName=?" : "AppName=? AND User=?")
    {
        params.AddText(appName);
        if (!root)
            params.AddText(user);
    }

    wxString text;
    wxDbParams params;
};
} // namespace

bool wxDbVibroConf::Load()
{
    wxArrayString lines;
    // A user without rows of their own gets the shared ones in a second pass. Save goes by
    // m_superUser instead, so it stores those lines as the user's own.
    bool root = m_superUser;
    for (int pass = 0; pass < 2; ++pass)
    {
        wxDbTableConf table(m_db, ConfTableName(root), false);
        table.ClearMemberVars();
        const ConfWhere where(m_appName, m_userName, root);
        table.SetWhereClause(where.text, where.params);
        // The order of lines ties entries to their group heading, hence the sort where the column
        // exists.
        if (table.HasLineNo())
            table.SetOrderByClause("LineNo");
        if (table.Query())
        {
            while (table.GetNext())
                lines.Add(DbCharToString(table, table.String));
        }
        if (!lines.empty() || root)
            break;
        root = true;
    }
    // Readers end their transaction too, so that the next read sees what other clients committed.
    if (m_db)
        m_db->RollbackTrans();

    if (!m_textFile.Open(m_mirrorPath, wxConvUTF8) && !m_textFile.Create(m_mirrorPath))
        return false;
    // Old lines go even when the database returned none, so the mirror never keeps settings the
    // tables lack.
    m_textFile.Clear();
    for (const wxString& line : lines)
        m_textFile.AddLine(line);
    const bool written = m_textFile.Write(wxTextFileType_None, wxConvUTF8);
    m_textFile.Close();
    wxFileName(m_mirrorPath).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE);
    return written;
}

// Works from the mirror on disk, not from settings in memory, so wxFileConfig has to be flushed
// first.
bool wxDbVibroConf::Save()
{
    if (!m_db || !m_textFile.Open(m_mirrorPath, wxConvUTF8))
        return false;
    const bool saved = SaveLines();
    m_textFile.Close();
    return saved;
}

// Expects m_textFile to be open. Delete and inserts share one transaction, so the rollback after a
// failure, or for an empty text, brings the old rows back.
bool wxDbVibroConf::SaveLines()
{
    wxDbTableConf table(m_db, ConfTableName(m_superUser), true);
    if (!table.IsOpen())
        return false;
    const ConfWhere where(m_appName, m_userName, m_superUser);
    if (!table.DeleteWhere(where.text, where.params))
    {
        MyHandleError(_("Cannot save the configuration"), m_db);
        m_db->RollbackTrans();
        return false;
    }
    StringToDbBuffer(table, m_appName, table.AppName);
    if (!m_superUser)
        StringToDbBuffer(table, m_userName, table.User);
    // An empty text never wipes the stored lines.
    if (m_textFile.GetLineCount() == 0)
        return m_db->RollbackTrans();
    // Counts stored lines only: with a blank second line, the first and third get 0 and 1, and the
    // blank is gone at the next Load.
    SQLINTEGER lineNo = 0;
    for (size_t i = 0; i < m_textFile.GetLineCount(); ++i)
    {
        const wxString& line = m_textFile.GetLine(i);
        if (line.empty())
            continue;
        StringToDbBuffer(table, line, table.String);
        table.LineNo = lineNo++;
        if (table.Insert() != wxDB_SUCCESS)
        {
            MyHandleError(_("Cannot save the configuration"), m_db);
            m_db->RollbackTrans();
            return false;
        }
    }
    return m_db->CommitTrans();
}

// wxDbVibroConf has to be the earlier base, since its constructor sets the path and writes the
// file that wxFileConfig then parses.
wxDbConfig::wxDbConfig(wxDbVibro& connection, const wxString& appName)
    : wxDbVibroConf(connection.GetDb(), appName, connection.GetAccessLevel() == 4),
      wxFileConfig(wxString(), wxString(), GetMirrorPath(), wxString(), wxCONFIG_USE_LOCAL_FILE, wxConvUTF8)
{
    // The mirror is the user's alone, like its folder.
    SetUmask(0077);
}

wxDbConfig::~wxDbConfig()
{
    // The file part writes the mirror first, so that the database gets the last changes.
    wxFileConfig::Flush();
    if (!wxDbVibroConf::Save())
    {
        wxLogError(_("Cannot save the configuration \"%s\" to the database"), wxDbVibroConf::m_appName);
        // The next start rebuilds the mirror from the database.
        wxRemoveFile(GetMirrorPath());
    }
}

// If the mirror cannot be written, the database is left untouched. currentOnly reaches only the
// file part; Save stores the whole mirror.
bool wxDbConfig::Flush(bool currentOnly)
{
    return wxFileConfig::Flush(currentOnly) && wxDbVibroConf::Save();
}
