// The main window as far as it is built yet: the equipment trees, one per page of a notebook, over the
// tables of node types and images that all trees share.
#pragma once

#include <wx/frame.h>

#include <memory>

class wxBookCtrlEvent;
class wxDb;
class wxDbVibroImg;
class wxDbVibroNT;
class wxNotebook;

class wxMainFrame : public wxFrame
{
public:
    // db null gives the frame without trees; iconSize is the edge of the tree icons.
    wxMainFrame(const wxString& title, wxDb* db, int iconSize);
    // The trees' nodes go before the tables they share.
    ~wxMainFrame() override;

private:
    void AddTrees(wxDb& db, wxNotebook* book, int iconSize);
    void OnPageChanged(wxBookCtrlEvent& event);

    std::unique_ptr<wxDbVibroNT> m_nodetypes;
    std::unique_ptr<wxDbVibroImg> m_images;

    wxDECLARE_EVENT_TABLE();
};
