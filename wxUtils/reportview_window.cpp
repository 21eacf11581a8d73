/*
 * Shows an HTML report in a window and offers saving, converting, printing and opening it
 * elsewhere. The constructor counts the viewer under the report's full file name, loads the page
 * and looks up the office and browser programs. A right click builds a menu whose ids come back
 * through the event table, to OnSave or to OnCommand, which calls the method for the choice. The
 * destructor counts the viewer out again, and the last viewer of a report deletes its files unless
 * it was told to keep them. Page margins are read from the configuration at the start and written
 * back at the end.
 */
#include "wxUtils/reportview.h"

#include "wxUtils/documents_folder.h"
#include "wxUtils/html_charset.h"
#include "wxUtils/report_pictures.h"
#include "wxUtils/reportview_office.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/aboutdlg.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/htmprint.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace
{
// The report files that open viewers show, by full name, with the number of viewers showing each: a file
// goes only with the last of them.
std::map<wxString, int>& OpenReports()
{
    // Built at the first call and shared by all viewers of the process, with no lock around it.
    static std::map<wxString, int> reports;
    return reports;
}

wxString FullName(const wxString& file)
{
    // The full path is the key in OpenReports, so two spellings of one file must give the same
    // text: with /home/u as the working directory, "r/../a.htm" and "a.htm" both become
    // "/home/u/a.htm".
    wxFileName name(file);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Error"), wxOK | wxICON_ERROR, parent);
}

// The group of the viewer's geometry and margins in the process configuration, entered while it lives.
class ReportGroup
{
public:
    ReportGroup() : m_config(wxConfigBase::Get())
    {
        // The slash at the end matters: the path changer enters the part before the last slash, so
        // "HTMLReport" alone would pass for an entry name and the group would not be entered.
        if (m_config)
            m_inGroup.emplace(m_config, "HTMLReport/");
    }
    ReportGroup(const ReportGroup&) = delete;
    ReportGroup& operator=(const ReportGroup&) = delete;
    // The pointer is handed out unchecked, so a caller tests the group first, as ReadInt and the
    // destructor do.
    wxConfigBase* operator->() const { return m_config; }
    explicit operator bool() const { return m_config != nullptr; }

private:
    wxConfigBase* m_config;
    // Optional because a path changer needs a configuration to work on; its destructor puts the
    // former path back.
    std::optional<wxConfigPathChanger> m_inGroup;
};

int ReadInt(const ReportGroup& group, const wxString& key, int defaultValue)
{
    return group ? static_cast<int>(group->ReadLong(key, defaultValue)) : defaultValue;
}
} // namespace

wxString GetReportDir(const wxString& subfolder)
{
    const wxString documents = GetDocumentsFolder();
    // The subfolder is not created here: if it does not exist, the caller gets the documents
    // folder itself.
    if (!subfolder.empty() && wxDirExists(documents + wxFILE_SEP_PATH + subfolder))
        return documents + wxFILE_SEP_PATH + subfolder;
    return documents;
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxHTMLWindow, wxHtmlWindow)
    EVT_MENU(wxID_SAVE, wxHTMLWindow::OnSave)
    EVT_MENU(wxID_SAVEAS, wxHTMLWindow::OnCommand)
    EVT_MENU(ID_REPORT_WORD, wxHTMLWindow::OnCommand)
    EVT_MENU(ID_REPORT_WRITER, wxHTMLWindow::OnCommand)
    EVT_MENU(ID_REPORT_BROWSER, wxHTMLWindow::OnCommand)
    EVT_MENU(wxID_PAGE_SETUP, wxHTMLWindow::OnCommand)
    EVT_MENU(wxID_PREVIEW, wxHTMLWindow::OnCommand)
    EVT_MENU(wxID_PRINT, wxHTMLWindow::OnCommand)
    EVT_MENU(wxID_ABOUT, wxHTMLWindow::OnCommand)
    EVT_RIGHT_DOWN(wxHTMLWindow::OnRightDown)
    EVT_HTML_LINK_CLICKED(wxID_ANY, wxHTMLWindow::OnLinkClicked)
wxEND_EVENT_TABLE()
// clang-format on

wxHTMLWindow::wxHTMLWindow(wxWindow* parent, const wxString& reportFile, const wxArrayString& extraFiles,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxHtmlWindow(parent, wxID_ANY, pos, size, style, "htmlWindow"),
      m_printing(std::make_unique<wxHtmlEasyPrinting>(_("Printing"), this)),
      m_reportFile(reportFile.empty() ? wxString() : FullName(reportFile)), m_extraFiles(extraFiles)
{
    // A viewer without a report is neither counted nor loaded; the destructor makes the same test,
    // so that the counts stay in step.
    if (!m_reportFile.empty())
    {
        // A name not yet in the table starts at 0, so the first viewer makes it 1. The count goes
        // up even if the file cannot be opened below, because the destructor takes it down in
        // either case.
        ++OpenReports()[m_reportFile];
        // Read as the report's head names its character set; its pictures are found beside it.
        wxFileSystem files;
        if (const std::unique_ptr<wxFSFile> file(
                files.OpenFile(wxFileSystem::FileNameToURL(wxFileName(m_reportFile))));
            file)
        {
            // Must come before SetPage, which resolves the relative picture names while it parses
            // the page.
            m_FS->ChangePathTo(file->GetLocation());
            SetPage(wxHtmlFilterCharset().ReadFile(*file));
        }
    }
    {
        // Keeps log messages of the two searches from the user; the block ends the silence before
        // the configuration is read.
        const wxLogNull quiet;
        m_office = FindProgramOnPath("soffice");
        m_browser = FindProgramOnPath("xdg-open");
    }
    const ReportGroup group;
    wxPageSetupDialogData* setup = m_printing->GetPageSetupData();
    // Margins are in millimetres, 10 where nothing is stored. In both points x is the horizontal
    // margin (left, right) and y the vertical one (top, bottom), and the destructor writes them
    // back the same way.
    setup->SetMarginTopLeft(wxPoint(ReadInt(group, "Left", 10), ReadInt(group, "Top", 10)));
    setup->SetMarginBottomRight(wxPoint(ReadInt(group, "Right", 10), ReadInt(group, "Bottom", 10)));
}

wxHTMLWindow::~wxHTMLWindow()
{
    // A program still listed has a callback that captures this viewer, so it is dealt with before
    // the members go.
    for (wxWatchedProcess* process : m_started)
        process->End();
    if (!m_reportFile.empty())
    {
        int& viewers = OpenReports()[m_reportFile];
        // With two viewers of one report, the first to close leaves 1 and the files stay; the
        // second leaves 0 and comes in here.
        if (--viewers <= 0)
        {
            // The reference viewers is dead after this line. Removing the entry lets a later
            // viewer of the same name start from 0 again.
            OpenReports().erase(m_reportFile);
            if (!m_keep)
            {
                // A file that is already gone is no reason for a message at closing.
                const wxLogNull quiet;
                const wxString folder = wxFileName(m_reportFile).GetPath();
                wxRemoveFile(m_reportFile);
                // Just the name of an extra file counts, looked for beside the report:
                // "/a/pic.png" with the report in /b means "/b/pic.png".
                for (const wxString& extra : m_extraFiles)
                    wxRemoveFile(wxFileName(folder, wxFileName(extra).GetFullName()).GetFullPath());
            }
        }
    }
    ReportGroup group;
    if (group)
    {
        // The print object still lives in the destructor's body and holds the margins as the page
        // setup dialog last left them.
        const wxPageSetupDialogData* setup = m_printing->GetPageSetupData();
        group->Write("Bottom", setup->GetMarginBottomRight().y);
        group->Write("Right", setup->GetMarginBottomRight().x);
        group->Write("Top", setup->GetMarginTopLeft().y);
        group->Write("Left", setup->GetMarginTopLeft().x);
    }
}

void wxHTMLWindow::SetTemplate(const wxString& templateFile)
{
    m_templateFile = templateFile;
    // Looks for the exact word anywhere in the path, folder names included. A name without it
    // leaves the orientation as it was and does not switch back to portrait.
    if (templateFile.Contains("Landscape"))
        m_printing->GetPrintData()->SetOrientation(wxLANDSCAPE);
}

bool wxHTMLWindow::IsLandscape() const
{
    return m_printing->GetPrintData()->GetOrientation() == wxLANDSCAPE;
}

void wxHTMLWindow::OnSave(wxCommandEvent&)
{
    // The report is already on disk, so nothing is written: the flag stops this viewer's
    // destructor from deleting it.
    m_keep = true;
}

void wxHTMLWindow::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
        case wxID_SAVEAS:
            SaveAs();
            break;
        case ID_REPORT_WORD:
            ExportToWord();
            break;
        case ID_REPORT_WRITER:
            ExportToWriter();
            break;
        case ID_REPORT_BROWSER:
            OpenInBrowser();
            break;
        case wxID_PAGE_SETUP:
            m_printing->PageSetup();
            break;
        case wxID_PREVIEW:
            // Preview and print read the report file again rather than the page on screen, so the
            // file must still be there.
            m_printing->PreviewFile(m_reportFile);
            break;
        case wxID_PRINT:
            m_printing->PrintFile(m_reportFile);
            break;
        case wxID_ABOUT:
        {
            wxAboutDialogInfo info;
            // The cast gives null when the viewer does not sit in a frame or dialog; the box then
            // gets no icon from here.
            if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)))
                info.SetIcon(top->GetIcon());
            info.SetName("KESTRON Report viewer");
            info.SetVersion("1.0");
            // The word size comes from the pointer: 8 bytes give "64-bit".
            info.SetDescription(_("Report viewer") + "\nCredits: the wxWidgets project\n" + wxVERSION_STRING +
                                ", " + wxString::Format("%d", static_cast<int>(8 * sizeof(void*))) +
                                "-bit, wchar_t, GCC " + __VERSION__ + "\n" + wxGetOsDescription());
            wxAboutBox(info, this);
            break;
        }
        default:
            event.Skip();
    }
}

void wxHTMLWindow::SaveAs()
{
    wxString filter = _("HTM files (*.htm)|*.htm");
    // Each filter is a pair of label and pattern; the bar in front joins the new pairs to the one
    // before.
    if (HasOffice())
        filter += _("|ODT files (*.odt)|*.odt") + _("|PDF files (*.pdf)|*.pdf");
    wxFileDialog dialog(this, _("Save Report as ..."), wxString(), wxFileName(m_reportFile).GetFullName(),
                        filter, wxFD_SAVE);
    // The chosen filter is not passed on: SaveReportAs takes the format from the extension of the
    // path.
    if (dialog.ShowModal() == wxID_OK)
        SaveReportAs(dialog.GetPath());
}

bool wxHTMLWindow::SaveReportAs(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    if (extension == "htm" || extension == "html")
    {
        const wxLogNull quiet;
        bool copied = wxCopyFile(m_reportFile, path, true);
        const wxString from = wxFileName(m_reportFile).GetPath();
        const wxString to = wxFileName(path).GetPath();
        for (const wxString& extra : m_extraFiles)
        {
            const wxString name = wxFileName(extra).GetFullName();
            // The copy stands left of the && so that it runs even after an earlier one failed. One
            // failure makes the result false, yet the remaining files are still copied.
            copied =
                wxCopyFile(wxFileName(from, name).GetFullPath(), wxFileName(to, name).GetFullPath(), true) &&
                copied;
        }
        // The pictures the report shares with the others of its folder (the logo) go along as well.
        CopyLinkedPictures(m_reportFile, path);
        // Tells about the report and its extra files; the linked pictures do not enter into it.
        return copied;
    }
    // Without an office suite these two extensions end in the same message as an unknown one.
    if ((extension == "odt" || extension == "pdf") && HasOffice())
        return ConvertWithOffice(m_office, m_reportFile, FullName(path));
    ShowError(this, _("Invalid format type"));
    return false;
}

void wxHTMLWindow::ExportToWord()
{
    ShowError(this, _("You have to install MS Word on the computer!"));
}

void wxHTMLWindow::ExportToWriter()
{
    if (!HasOffice())
    {
        ShowError(this, _("You have to install OpenOffice (LibreOffice) on the computer!"));
        return;
    }
    // The document goes beside the report under the same name: "route.htm" gives "route.odt".
    wxFileName output(m_reportFile);
    output.SetExt("odt");
    const wxString odt = output.GetFullPath();
    // An office suite without its desktop part converts but shows nothing: started on the document it
    // would stay behind, invisible.
    const bool desktop = OfficeHasDesktop(m_office);
    // A document of the same name from an earlier export (a route report keeps one name) would show the
    // older report: the report is converted anew each time.
    if (wxFileExists(odt) && !wxRemoveFile(odt))
    {
        ShowError(this, _("File was not converted"));
        return;
    }
    // The result is not used here; the appearance of the file, polled below, decides whether the
    // conversion worked.
    ConvertWithOffice(m_office, m_reportFile, odt);

    bool appeared = false;
    {
        // The block destroys the progress dialog before one of the messages below can open.
        wxProgressDialog progress(_("Working, please wait ..."),
                                  _("Reporter : Please wait, converting in progress ..."), 50, this,
                                  wxPD_ELAPSED_TIME | wxPD_SMOOTH | wxPD_AUTO_HIDE);
        // At most 50 polls of 400 ms, about 20 seconds. The last one without a file moves the bar
        // to 50, its maximum, where the dialog hides itself.
        for (int poll = 0; poll < 50 && !appeared; ++poll)
        {
            appeared = wxFileExists(odt);
            // That the file exists does not mean it is fully written, hence the second of waiting
            // before the suite opens it. Without a desktop part nothing opens it, so there is no
            // wait.
            if (appeared)
                wxMilliSleep(desktop ? 1000 : 0);
            else
            {
                wxMilliSleep(400);
                progress.Update(poll + 1);
            }
        }
    }
    if (!appeared)
        ShowError(this, _("File was not converted"));
    else if (!desktop)
        ShowError(this,
                  wxString::Format(_("The report was converted to %s, but the office suite here (%s) has "
                                     "no desktop part to open it for editing, as LibreOffice installed "
                                     "without its user interface (libreoffice-writer-nogui); install "
                                     "libreoffice-writer."),
                                   odt, m_office));
    else
        StartProgramOn(m_office, odt);
}

void wxHTMLWindow::OpenInBrowser()
{
    if (!HasBrowser())
    {
        ShowError(this, _("You have to install default browser on the computer!"));
        return;
    }
    OpenWithLauncher(m_reportFile);
}

void wxHTMLWindow::OpenWithLauncher(const wxString& target)
{
    // Asked first, so that a missing browser gets a message that says what to set up rather than
    // an exit code.
    if (FindHtmlOpener().empty())
    {
        ShowError(this,
                  _("No web browser is set up to open HTML files here: xdg-mime names none for text/html "
                    "and BROWSER is not set. Install a browser, or set BROWSER."));
        return;
    }
    wxWatchedProcess* started = StartWatched(
        m_browser, target,
        [this](wxWatchedProcess* ended, int status)
        {
            // Comes off the list before the message box, which runs an event loop of its own: a
            // viewer destroyed meanwhile must not find the ended process in m_started.
            m_started.erase(std::remove(m_started.begin(), m_started.end(), ended), m_started.end());
            if (status != 0)
                ShowError(this, wxString::Format(_("The browser did not open the report: %s "
                                                   "ended with code %d."),
                                                 m_browser, status));
        });
    // Stays listed until the callback above removes it, so that the destructor can reach it.
    if (started)
        m_started.push_back(started);
    else
        ShowError(this, wxString::Format(_("%s did not start."), m_browser));
}

void wxHTMLWindow::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // The event is not skipped, so the window does not load the link in place of the report;
    // without a browser a click does nothing.
    if (HasBrowser())
        OpenWithLauncher(event.GetLinkInfo().GetHref());
}

void wxHTMLWindow::OnRightDown(wxMouseEvent& event)
{
    // Every file command works on the report, so a viewer without one shows no menu.
    if (!m_reportFile.empty())
    {
        wxMenu menu;
        const wxSize icon(16, 16);
        auto add = [&menu, &icon](int id, const wxString& label, const wxBitmap& bitmap)
        {
            auto* item = new wxMenuItem(&menu, id, label);
            // The bitmap has to be set before the item is appended; later it may not show.
            if (bitmap.IsOk())
                item->SetBitmap(bitmap);
            menu.Append(item);
        };
        // An empty label makes wxWidgets use the stock text of the id, so it works with stock ids
        // only; the viewer's own ids bring their text.
        add(wxID_SAVE, wxString(), wxArtProvider::GetBitmap(wxART_FILE_SAVE, REPORT_ART_CLIENT, icon));
        add(wxID_SAVEAS, wxString(), wxArtProvider::GetBitmap(wxART_FILE_SAVE_AS, REPORT_ART_CLIENT, icon));
        menu.AppendSeparator();
        if (HasOffice())
            add(ID_REPORT_WRITER, _("Open in OpenOffice for editing"),
                GetResourceBitmap("x-office-document", wxART_NORMAL_FILE, 16));
        if (HasBrowser())
            add(ID_REPORT_BROWSER, _("Open in default browser"),
                GetResourceBitmap("text-html", wxART_GO_HOME, 16));
        menu.AppendSeparator();
        add(wxID_PAGE_SETUP, _("Page setup"),
            wxArtProvider::GetBitmap(wxART_NORMAL_FILE, REPORT_ART_CLIENT, icon));
        add(wxID_PREVIEW, wxString(),
            wxArtProvider::GetBitmap(wxART_FIND_AND_REPLACE, REPORT_ART_CLIENT, icon));
        add(wxID_PRINT, wxString(), wxArtProvider::GetBitmap(wxART_PRINT, REPORT_ART_CLIENT, icon));
        menu.AppendSeparator();
        add(wxID_ABOUT, wxString(), wxArtProvider::GetBitmap(wxART_QUESTION, REPORT_ART_CLIENT, icon));
        // Returns when the menu is closed, so the menu can live on the stack; it owns the items
        // and deletes them.
        PopupMenu(&menu, event.GetPosition());
    }
    // Lets the base window see the click too.
    event.Skip();
}
