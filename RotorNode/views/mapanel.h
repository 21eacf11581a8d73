// The view of a machine in the main window's canvas: a notebook with the scheme picture first, then the
// pages that the settings switch on (routes, off-route, balancing, alignment, thermography, parameters).
// It routes the machine's menu commands, refreshes its pages after a change of measurements, passes the
// host's edit mode to the scheme and answers help requests with the topic of the page shown.
#pragma once

#include <wx/aui/auibook.h>

class MaParTablePanel;
class MaPictWindow;
class MaTablePanel;
class wxRotorNode;

// Help topics of the pages.
enum
{
    ID_HELP_SCHEME = 100100,
    ID_HELP_ROUTES = 100230,
    ID_HELP_OFFROUTE = 100240,
    ID_HELP_BALANCING = 100250,
    ID_HELP_ALIGNMENT = 100260,
    ID_HELP_THERMOGRAPHY = 100270,
    ID_HELP_OTHERS = 100280
};

class MaPanel : public wxAuiNotebook
{
public:
    // picture is the machine's picture or wxNullBitmap; the scheme keeps a copy of its own.
    MaPanel(wxWindow* parent, wxRotorNode* node, const wxBitmap& picture);
    ~MaPanel() override;

    MaPictWindow* GetSchemePage() const { return m_scheme; }
    // Null when the page was not made.
    MaTablePanel* GetRoutesPage() const { return m_routes; }
    MaParTablePanel* GetOthersPage() const { return m_others; }

    // The tab that the next machine view opens on, shared by every view of the process.
    static int GetRememberedPage() { return s_rememberedPage; }

private:
    // The page at index; null beyond the pages.
    wxWindow* PageAt(int index) const;

    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnEditMode(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnNodeCommand(wxCommandEvent& event);
    void OnHelp(wxHelpEvent& event);

    wxRotorNode* m_node;
    MaPictWindow* m_scheme = nullptr;
    MaTablePanel* m_routes = nullptr;
    // The pages that the settings switch off are null.
    wxWindow* m_offroute = nullptr;
    wxWindow* m_balancing = nullptr;
    wxWindow* m_alignment = nullptr;
    wxWindow* m_thermography = nullptr;
    MaParTablePanel* m_others = nullptr;

    static int s_rememberedPage;

    wxDECLARE_EVENT_TABLE();
};
