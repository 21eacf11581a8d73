// The tag selection dialog: two filters (equipment and tag group) narrow the list of the plant's tags, scalar
// or vector ones, shown with unit, description and id; after OK the caller walks the selected rows. Also the
// default colours of newly selected plots.
#pragma once

#include "wxCurva/objects/curvaplot.h"

#include <wx/dialog.h>

#include <memory>

class wxChoice;
class wxDbVibro;
class wxDbVibroEq;
class wxDbVibroGrEx;
class wxDbVibroTg;
class wxListCtrl;

enum
{
    ID_SELECT_EQUIPMENT = 3401,
    ID_SELECT_GROUP = 3402
};

// The colour database's name of the k-th newly selected plot's colour (k modulo 8).
wxString DefaultPlotColourName(int k);

class SelectDlg : public wxDialog
{
public:
    // vectors: vector tags (groups of Type 2) in place of scalar ones; subType below 0: every group of that
    // kind, else the group Type (scalars) or the vector SubType (vectors). The filters are restored from
    // the keys "Equipment" and "Group" of the current configuration path (by text, case ignored).
    SelectDlg(wxDbVibro* connection, wxWindow* parent, bool vectors, int subType, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, bool single = false);
    // Writes the filters' texts back to "Equipment" and "Group".
    ~SelectDlg() override;

    // "All", then the groups of the chosen kind, of the chosen equipment's tags when one is chosen, without
    // service groups below access level 4; in ShortName order, each shown by its LongName (or ShortName).
    void FillGroups();
    // The tags of the chosen kind, equipment and group, in ShortName order; with "All" groups and below
    // access level 4 without the tags of service groups.
    void FillTags();

    // The next selected row after the walk's cursor as the dialog's own plot attribute (id = the tag's ID,
    // name, unit and description from the row); null after the last, until OK starts the walk again.
    wxCurvaPlotAttr* NextSelected();

    wxListCtrl* GetList() const { return m_list; }
    wxChoice* GetEquipmentChoice() const { return m_equipment; }
    wxChoice* GetGroupChoice() const { return m_group; }

protected:
    void OnEquipmentChoice(wxCommandEvent& event);
    void OnGroupChoice(wxCommandEvent& event);
    // Resets the walk and ends the dialog with wxID_OK.
    void OnOK(wxCommandEvent& event);

private:
    void FillEquipment();
    // The client data of the choice's selected entry; 0 for "All" or no selection.
    static long ChosenId(const wxChoice* choice);
    static void SelectByText(wxChoice* choice, const wxString& text);
    int AccessLevel() const;

    wxDbVibro* m_connection;
    std::unique_ptr<wxDbVibroTg> m_tags;
    std::unique_ptr<wxDbVibroEq> m_equipments;
    std::unique_ptr<wxDbVibroGrEx> m_groups;
    bool m_vectors;
    int m_subType;
    wxListCtrl* m_list = nullptr;
    wxChoice* m_equipment = nullptr;
    wxChoice* m_group = nullptr;
    wxCurvaPlotAttr m_result;
    long m_cursor = -1;

    wxDECLARE_EVENT_TABLE();
};
