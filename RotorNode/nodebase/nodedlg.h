// The dialog in which a tree node of any node type is created or configured: its type, names, tree icon,
// picture and the node type's own properties panel. It changes the node in memory only.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxBitmapComboBox;
class wxChoice;
class wxCommandEvent;
class wxDbVibroImg;
class wxTextCtrl;
class wxTreeNodeBase;
class wxTreeNodePanelBase;

enum
{
    ID_NODE_SELECT_IMAGE = 3000,
    ID_NODE_SELECT_ICON = 3001,
    ID_NODE_DESCRIPTION = 3002
};

// The topics of the help book that the dialog asks for: a machine's, or any other node's.
constexpr long kNodeHelpTopic = 100290;
constexpr long kMachineHelpTopic = 100300;

class wxNodeDlg : public wxDialog
{
public:
    wxNodeDlg(wxWindow* parent, wxWindowID id, const wxString& title, wxTreeNodeBase* node);

    // Refills the icon control (icons true) or the picture control from table images and selects the
    // entry of selectedId.
    void FillImages(wxDbVibroImg& table, long selectedId, bool icons);

    void OnSelectIcon(wxCommandEvent& event);
    void OnSelectImage(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    void SelectFromLibrary(bool icons);
    void OnDescriptionText(wxCommandEvent& event);
    void RestoreDescription();

    wxTreeNodeBase* m_node;
    wxTreeNodePanelBase* m_panel = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxBitmapComboBox* m_icon = nullptr;
    wxChoice* m_picture = nullptr;
    // The description as it stood within its length limit.
    wxString m_acceptedDescription;

    wxDECLARE_EVENT_TABLE();
};
