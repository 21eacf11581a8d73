#include "wxDbVibro/backup/db_backup.h"

#include "platform/odbc/connect_info.h"
#include "wxDbVibro/backup/client_process.h"
#include "wxDbVibro/backup/data_source_ini.h"
#include "wxDbVibro/backup/dump_script.h"
#include "wxDbVibro/backup/load_account.h"
#include "wxDbVibro/backup/option_file.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/connection/db_vibro.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstring>
#include <fstream>

namespace
{
const char kDumpTool[] = "mariadb-dump";
const char kClientTool[] = "mariadb";

// How the tools reach the server of the open connection: the host the driver reports (its name up to the
// first blank) and the socket or port of the data source, with the connection's login.
struct sServerAccess
{
    wxString dsn;
    wxString host;
    wxString socket;
    wxString port;
    wxString user;
    wxString password;
};

sServerAccess ReadServerAccess(wxDbVibro* connection)
{
    sServerAccess access;
    const wxDbConnectInf* info = connection->GetConnectInf();
    access.dsn = info->GetDsn();
    access.user = info->GetUserID();
    access.password = info->GetPassword();
    access.host = DbGetServerName(connection->GetDb()).BeforeFirst(' ');
    access.socket = ReadDataSourceValue(access.dsn, "Socket");
    access.port = ReadDataSourceValue(access.dsn, "Port");
    return access;
}

bool IsLocalHost(const wxString& host)
{
    return host.empty() || host.IsSameAs("localhost", false);
}

// The options after the option file: the host (always, or only when it is not this machine), the socket
// and port of the data source, and the user.
std::vector<std::string> ConnectionOptions(const sServerAccess& access, bool alwaysHost)
{
    std::vector<std::string> options;
    if (alwaysHost || !IsLocalHost(access.host))
        options.push_back("--host=" + std::string(access.host.utf8_str()));
    if (!access.socket.empty())
        options.push_back("--socket=" + std::string(access.socket.utf8_str()));
    if (!access.port.empty())
        options.push_back("--port=" + std::string(access.port.utf8_str()));
    options.push_back("--user=" + std::string(access.user.utf8_str()));
    return options;
}

bool IsWarning(const std::string& line)
{
    return line.compare(0, 7, "Warning") == 0 || line.find("[Warning]") != std::string::npos;
}

// Runs a tool with the password in a temporary option file (removed when the tool has ended) and the
// busy notice shown; true when it ended with status 0 and its error stream held nothing but warnings
// that may be dropped. Every other line of the error stream is logged.
bool RunClientTool(const char* program, const sServerAccess& access,
                   const std::vector<std::string>& arguments, const sToolOptions& options, bool dropWarnings,
                   std::shared_ptr<void> busy)
{
    const cClientOptionFile optionFile(std::string(access.password.utf8_str()));
    if (!optionFile.IsOk())
    {
        wxLogError(_("The temporary option file of %s could not be written."), program);
        return false;
    }
    std::vector<std::string> argv = {program, optionFile.GetArgument()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const sToolRun run = RunTool(argv, options);
    busy.reset();
    if (!run.started)
    {
        wxLogError(_("%s could not be started: %s"), program, std::strerror(run.startError));
        return false;
    }
    bool errors = false;
    for (const std::string& line : SplitToolLines(run.errors))
    {
        if (dropWarnings && IsWarning(line))
            continue;
        wxLogError("%s", wxString::FromUTF8(line));
        errors = true;
    }
    if (!run.Succeeded())
    {
        if (run.exited)
            wxLogError(_("%s ended with status %d."), program, run.exitStatus);
        else
            wxLogError(_("%s was ended by a signal."), program);
        return false;
    }
    return !errors;
}

// Names that the dialog lets through: Latin letters, digits and '_', at most 32 of them.
bool IsNewDatabaseName(const wxString& name)
{
    if (name.empty() || name.length() > 32)
        return false;
    for (const wxUniChar c : name)
    {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// The name the prompt starts with: the dump's own when it is a new database name that is not the open
// database's and names no database yet, else the first free one of that name (or "restored") followed by
// "_1", "_2", ...
wxString ProposeDatabaseName(wxDb* db, const wxString& current, const wxString& dumpName)
{
    const auto free = [db, &current](const wxString& name)
    { return IsNewDatabaseName(name) && !name.IsSameAs(current, false) && !DatabaseExists(db, name); };
    if (free(dumpName))
        return dumpName;
    const wxString base = IsNewDatabaseName(dumpName) ? dumpName.Left(28) : wxString("restored");
    for (int n = 1; n < 1000; ++n)
    {
        const wxString name = wxString::Format("%s_%d", base, n);
        if (free(name))
            return name;
    }
    return wxString();
}

// Asks until the user gives a name that is not the open database's and confirms overwriting an existing
// database; an empty text when cancelled.
wxString AskNewDatabaseName(wxDbVibro* connection, const wxString& dumpName, const sBackupPrompts& prompts)
{
    const wxString current = DbGetDatabaseName(connection->GetDb());
    const wxString message = wxString::Format(
        _("Enter DataBase name. It must not match to current DataBase name \"%s\"\nand it can "
          "contain only Latin letters, digits and the character '_'"),
        current);
    wxString value = ProposeDatabaseName(connection->GetDb(), current, dumpName);
    for (;;)
    {
        if (!prompts.askDatabaseName(message, value) || value.empty())
            return wxString();
        if (value.IsSameAs(current, false) || !IsNewDatabaseName(value))
        {
            wxLogError(_("DataBase name \"%s\"\nis invalid!"), value);
            continue;
        }
        if (DatabaseExists(connection->GetDb(), value) &&
            !prompts.confirm(wxString::Format(
                _("DataBase \"%s\" already exists, do you really want to overwrite it?"), value)))
            continue;
        return value;
    }
}

// A file of the temporary folder, removed when its owner ends.
class cTemporaryScript
{
public:
    cTemporaryScript() : m_path(wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/sql")) {}
    ~cTemporaryScript()
    {
        if (!m_path.empty())
            wxRemoveFile(m_path);
    }
    cTemporaryScript(const cTemporaryScript&) = delete;
    cTemporaryScript& operator=(const cTemporaryScript&) = delete;
    const wxString& GetPath() const { return m_path; }

private:
    wxString m_path;
};

// The entry lands in the local settings that the login dialog reads, not in the configuration kept in the
// database, which may be the process's configuration now.
void RememberDataSource(const wxString& dsn)
{
    wxConfigBase* previous = wxConfigBase::Set(nullptr);
    {
        // Create makes the fresh object the process configuration, which AddConfigDSN writes to.
        const std::unique_ptr<wxConfigBase> local(wxConfigBase::Create());
        if (local)
            AddConfigDSN(dsn);
        wxConfigBase::Set(nullptr);
    }
    wxConfigBase::Set(previous);
}
} // namespace

bool wxDbExport(wxDbVibro* connection, const wxString& caption, const sBackupPrompts& prompts)
{
    if (!connection || !connection->GetDb())
        return false;
    const wxString database = DbGetDatabaseName(connection->GetDb());
    const wxString path =
        prompts.chooseExportFile("../Data/", database + wxDateTime::Now().Format("_%Y%m%d_%H%M%S.sql"));
    if (path.empty())
        return false;
    const sServerAccess access = ReadServerAccess(connection);
    std::vector<std::string> arguments = ConnectionOptions(access, true);
    arguments.insert(arguments.end(), {"-B", "-e", "--result-file=" + std::string(path.fn_str()), "--",
                                       std::string(database.utf8_str())});
    if (!RunClientTool(kDumpTool, access, arguments, sToolOptions(), false,
                       prompts.showBusy(caption + _(": Please wait, saving..."))))
        return false;
    prompts.inform(_("DataBase was successfully exported!\n"));
    return true;
}

bool wxDbImport(wxDbVibro* connection, const wxString& caption, const sBackupPrompts& prompts)
{
    if (!connection || !connection->GetDb())
        return false;
    const wxString path = prompts.chooseImportFile();
    if (path.empty())
        return false;
    char dumpName[256];
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        if (!in || ReadDumpDatabaseName(in, dumpName, sizeof dumpName) <= 0)
        {
            wxLogError(_("File \"%s\"\nis invalid DataBase file!"), path);
            return false;
        }
    }
    const wxString newName = AskNewDatabaseName(connection, wxString(dumpName, wxConvLibc), prompts);
    if (newName.empty())
        return false;

    // The script to load names the new database only; a copy when the name changes.
    const bool renamed = !newName.IsSameAs(wxString(dumpName, wxConvLibc), false);
    std::unique_ptr<cTemporaryScript> copy;
    wxString script = path;
    const std::string expected = renamed ? std::string(newName.mb_str()) : std::string(dumpName);
    if (renamed)
    {
        copy = std::make_unique<cTemporaryScript>();
        std::ifstream in(path.fn_str(), std::ios::binary);
        std::ofstream out(copy->GetPath().fn_str(), std::ios::binary | std::ios::trunc);
        if (copy->GetPath().empty() || !in || !out)
        {
            wxLogError(_("File \"%s\"\ncannot be copied for the new DataBase!"), path);
            return false;
        }
        RenameDumpDatabase(in, out, dumpName, expected);
        out.close();
        if (!out)
        {
            wxLogError(_("File \"%s\"\ncannot be copied for the new DataBase!"), path);
            return false;
        }
        script = copy->GetPath();
    }
    {
        std::ifstream in(script.fn_str(), std::ios::binary);
        const std::string other = FindOtherDumpDatabase(in, expected);
        if (!other.empty())
        {
            wxLogError(_("File \"%s\"\nalso names the DataBase \"%s\" and is not loaded!"), path,
                       wxString(other.c_str(), wxConvLibc));
            return false;
        }
    }

    // The new data source is described like the current one; without a description nothing is loaded.
    const sServerAccess access = ReadServerAccess(connection);
    const wxString description = ReadDataSourceDriverDescription(access.dsn);
    if (description.empty())
    {
        wxLogError(_("Error! Bad ODBC registry!"));
        return false;
    }
    // The script is loaded under an account of its own with rights on the new database only, so that no
    // statement of it reaches another database or a file of the server.
    const cLoadAccount account(connection->GetDb(), newName);
    if (!account.IsOk())
        return false;
    sServerAccess load = access;
    load.user = account.GetUser();
    load.password = account.GetPassword();
    std::vector<std::string> arguments = ConnectionOptions(load, false);
    // Sandbox mode refuses the client commands a script could carry to run programs or read files; without
    // local-infile the client sends no file of this machine to the server.
    arguments.push_back("--sandbox");
    arguments.push_back("--local-infile=0");
    sToolOptions options;
    options.inputPath = std::string(script.fn_str());
    if (!RunClientTool(kClientTool, load, arguments, options, true,
                       prompts.showBusy(caption + _(": Please wait, loading..."))))
        return false;
    copy.reset();

    if (!WriteUserDataSourceLike(access.dsn, newName, description, newName, access.user))
    {
        wxLogError(_("The data source \"%s\" could not be written."), newName);
        return false;
    }
    RememberDataSource(newName);
    prompts.inform(wxString::Format(_("DataBase \"%s\" was successfully created from\n%s"), newName, path));
    return true;
}
