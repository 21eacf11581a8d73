#include "wxDbVibro/files/doc_opener.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <atomic>

namespace
{
bool IsExtensionCharacter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The last path component of a text that may come from another system (either separator).
wxString BaseName(const wxString& fileText)
{
    const size_t separator = fileText.find_last_of("/\\");
    return separator == wxString::npos ? fileText : fileText.substr(separator + 1);
}

// Letters of any script stay (the program's locale may not know them), ASCII only where it cannot name a
// folder, an option or a shell character.
bool IsNameCharacter(wxUniChar c)
{
    return IsExtensionCharacter(c) || c == ' ' || c == '-' || c == '_' || c == '.' || c.GetValue() >= 0xA0;
}

wxString SafeName(const wxString& name)
{
    wxString safe;
    for (const wxUniChar c : name)
        safe += IsNameCharacter(c) ? c : wxUniChar('_');
    safe.Trim(false);
    while (safe.StartsWith("."))
        safe.erase(0, 1);
    return safe.empty() ? wxString("document") : safe.Left(64);
}
} // namespace

bool LaunchDocument(const wxString& path)
{
    const wxString program = "xdg-open";
    const wchar_t* const argv[] = {program.wc_str(), path.wc_str(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}

wxString WriteDocumentCopy(const wxString& fileText, const void* data, size_t size)
{
    const wxString base = BaseName(fileText);
    const size_t dot = base.find_last_of('.');
    wxString name = dot == wxString::npos ? base : base.substr(0, dot);
    wxString extension = dot == wxString::npos ? wxString() : base.substr(dot + 1);
    bool extensionOk = !extension.empty() && extension.length() <= 16;
    for (const wxUniChar c : extension)
        extensionOk = extensionOk && IsExtensionCharacter(c);
    name = SafeName(name);

    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString unique = wxString::Format("-%lu-%u", wxGetProcessId(), serial++);
        const wxFileName path(wxFileName::GetTempDir(),
                              name + unique + (extensionOk ? "." + extension : wxString()));
        wxFile file;
        // Refuses a name that exists, so no other file is ever overwritten or followed as a link.
        if (wxFileExists(path.GetFullPath()) ||
            !file.Create(path.GetFullPath(), false, wxS_IRUSR | wxS_IWUSR))
            continue;
        const bool whole = file.Write(data, size) == size && file.Close();
        if (!whole)
        {
            wxRemoveFile(path.GetFullPath());
            return wxString();
        }
        wxFileName(path).SetPermissions(wxS_IRUSR);
        return path.GetFullPath();
    }
    return wxString();
}
