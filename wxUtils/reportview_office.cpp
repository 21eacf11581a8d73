#include "wxUtils/reportview_office.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include <stdlib.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// A new empty folder of this process in the temporary folder; empty when it could not be made.
wxString MakePrivateFolder()
{
    const wxCharBuffer pattern = (wxFileName::GetTempDir() + "/kestron-office-XXXXXX").fn_str();
    std::vector<char> buffer(pattern.data(), pattern.data() + pattern.length() + 1);
    return mkdtemp(buffer.data()) ? wxString(buffer.data(), wxConvFile) : wxString();
}

// Runs argv and waits; the program's exit code, -1 when it did not start.
long RunAndWait(const std::vector<wxString>& arguments)
{
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS | wxEXEC_HIDE_CONSOLE);
}
} // namespace

wxString FindProgramOnPath(const wxString& program)
{
    wxString path;
    if (!wxGetEnv("PATH", &path))
        return wxString();
    wxStringTokenizer folders(path, ":");
    while (folders.HasMoreTokens())
    {
        const wxFileName candidate(folders.GetNextToken(), program);
        if (candidate.IsAbsolute() && candidate.FileExists() && candidate.IsFileExecutable())
            return candidate.GetFullPath();
    }
    return wxString();
}

bool ConvertWithOffice(const wxString& office, const wxString& input, const wxString& output)
{
    const wxString work = MakePrivateFolder();
    if (work.empty())
    {
        wxLogError("%s", _("The office conversion found no temporary folder to work in."));
        return false;
    }
    const wxString extension = wxFileName(output).GetExt().Lower();
    const wxString profile = wxFileName::DirName(work + "/profile").GetFullPath();
    const std::vector<wxString> arguments = {
        office,
        "-env:UserInstallation=" + wxFileName::FileNameToURL(wxFileName(profile)),
        "--headless",
        "--norestore",
        // Read as a text document, so that every export of the word processor is open to it.
        "--infilter=HTML (StarWriter)",
        "--convert-to",
        extension,
        "--outdir",
        work + "/out",
        wxFileName(input).GetAbsolutePath(),
    };
    bool written = false;
    if (RunAndWait(arguments) == 0)
    {
        const wxString produced = work + "/out/" + wxFileName(input).GetName() + "." + extension;
        written = wxFileExists(produced) && wxCopyFile(produced, output, true);
    }
    if (!wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE))
        wxLogDebug("office work folder %s stays", work);
    return written;
}

bool OfficeHasDesktop(const wxString& office)
{
    // soffice is a link into the program folder of the suite, where each window toolkit has its module.
    char* resolved = realpath(office.fn_str(), nullptr);
    if (!resolved)
        return false;
    const wxString folder = wxFileName(wxString(resolved, wxConvFile)).GetPath();
    free(resolved);
    wxDir programs(folder);
    wxString module;
    return programs.IsOpened() && programs.GetFirst(&module, "libvclplug_*", wxDIR_FILES);
}

wxString FindHtmlOpener()
{
    const wxString query = FindProgramOnPath("xdg-mime");
    if (!query.empty())
    {
        wxProcess process;
        process.Redirect();
        const wchar_t* const argv[] = {query.wc_str(), L"query", L"default", L"text/html", nullptr};
        if (wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS, &process) == 0 && process.GetInputStream())
        {
            wxTextInputStream lines(*process.GetInputStream());
            const wxString opener = lines.ReadLine().Trim().Trim(false);
            if (!opener.empty())
                return opener;
        }
    }
    wxString browsers;
    return wxGetEnv("BROWSER", &browsers) ? browsers.Trim() : wxString();
}

bool StartProgramOn(const wxString& program, const wxString& file)
{
    const wchar_t* const argv[] = {program.wc_str(), file.wc_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}

wxWatchedProcess::wxWatchedProcess(std::function<void(wxWatchedProcess*, int)> ended)
    : m_ended(std::move(ended))
{
}

void wxWatchedProcess::OnTerminate(int, int status)
{
    if (m_ended)
        m_ended(this, status);
    delete this; // the toolkit keeps the object only while the program runs: it goes when the program ends
}

void wxWatchedProcess::End()
{
    m_ended = nullptr;
    Kill(GetPid(), wxSIGTERM, wxKILL_CHILDREN);
}

wxWatchedProcess* StartWatched(const wxString& program, const wxString& file,
                               std::function<void(wxWatchedProcess*, int)> ended)
{
    auto process = std::make_unique<wxWatchedProcess>(std::move(ended));
    const wchar_t* const argv[] = {program.wc_str(), file.wc_str(), nullptr};
    // A new process group, so that ending the process ends what it started.
    if (wxExecute(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process.get()) <= 0)
        return nullptr;
    return process.release();
}
