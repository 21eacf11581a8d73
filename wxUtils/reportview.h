// The report viewer: a frame with a ribbon and a status bar around an HTML view of a report file, which
// prints and previews it, keeps or discards it, saves copies, and hands it to the office suite and to the
// browser; and the folder that new reports are written to.
#pragma once

#include "wxCurva/windows/advframe.h"

#include <wx/arrstr.h>
#include <wx/html/htmlwin.h>

#include <memory>
#include <vector>

class wxHtmlEasyPrinting;
class wxWatchedProcess;
class wxRibbonBar;

// Commands of the viewer beside the toolkit's standard ones.
enum
{
    ID_REPORT_WORD = 4000,
    ID_REPORT_WRITER = 4001,
    ID_REPORT_BROWSER = 4002
};

// The art client of the viewer's pictures.
constexpr const char* REPORT_ART_CLIENT = "wxART_OTHER_C";

// The user's documents folder, or its subfolder when that exists.
wxString GetReportDir(const wxString& subfolder);

class wxHTMLWindow : public wxHtmlWindow
{
public:
    wxHTMLWindow(wxWindow* parent, const wxString& reportFile, const wxArrayString& extraFiles,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxHW_SCROLLBAR_AUTO);
    // Unless kept, the report file and its extra files go, when no other open viewer shows them. The
    // browser launchers the viewer started and that still run are ended.
    ~wxHTMLWindow() override;

    void SetTemplate(const wxString& templateFile);
    void SaveAs();
    // The part of Save As after the dialog: by path's extension, a copy or an office conversion; false
    // when refused or failed.
    bool SaveReportAs(const wxString& path);
    void ExportToWord();
    void ExportToWriter();
    void OpenInBrowser();

    const wxString& GetReportFile() const { return m_reportFile; }
    bool IsKept() const { return m_keep; }
    bool HasOffice() const { return !m_office.empty(); }
    bool HasBrowser() const { return !m_browser.empty(); }
    bool IsLandscape() const;
    wxHtmlEasyPrinting* GetPrinting() const { return m_printing.get(); }

private:
    void OnSave(wxCommandEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);
    // Hands target to the desktop's HTML opener through the launcher; a launcher that fails says so.
    void OpenWithLauncher(const wxString& target);

    std::unique_ptr<wxHtmlEasyPrinting> m_printing;
    wxString m_reportFile;
    wxString m_templateFile;
    wxArrayString m_extraFiles;
    bool m_keep = false;
    // The office suite's and the launcher's executables; empty when absent. Word automation does not
    // exist on this platform.
    wxString m_office;
    wxString m_browser;
    // The launchers started for this viewer that have not ended yet.
    std::vector<wxWatchedProcess*> m_started;

    wxDECLARE_EVENT_TABLE();
};

class wxHTMLFrame : public wxAdvFrame
{
public:
    wxHTMLFrame(wxWindow* parent, const wxString& title, const wxString& reportFile,
                const wxArrayString& extraFiles, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    wxHTMLWindow* GetReportWindow() const { return m_report; }
    wxRibbonBar* GetRibbon() const { return m_ribbon; }

private:
    void OnRibbonButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxHTMLWindow* m_report;
    wxRibbonBar* m_ribbon = nullptr;

    wxDECLARE_EVENT_TABLE();
};
