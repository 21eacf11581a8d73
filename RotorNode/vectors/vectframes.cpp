/*
 * Puts a vector panel into a top-level frame and stores the frame's rectangle per kind of vector.
 * A plain frame gets its panel at once but is completed in OnShow, after the caller has added
 * vectors. wxTagVectFrame loads its row in the constructor and sets m_panel only on success, so a
 * null panel marks a frame that is closing. The position key comes from the first vector shown,
 * which makes the order of saving and switching important.
 */
#include "RotorNode/vectors/vectframes.h"

#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "signal/textutils.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxCurva/windows/help_key.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/config.h>
#include <wx/icon.h>
#include <wx/log.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(wxMultiVectFrame, wxAdvFrame)
    EVT_SHOW(wxMultiVectFrame::OnShow)
wxEND_EVENT_TABLE()
// clang-format on

wxMultiVectFrame::wxMultiVectFrame(wxWindow* parent, const wxString& title, wxDb* db, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxMultiVectFrame(parent, pos, size, style)
{
    m_panel = new wxMultiVectPanel(this, title, db);
}

wxMultiVectFrame::wxMultiVectFrame(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
    : wxAdvFrame(parent, wxID_ANY, wxString(), pos, size, style)
{
    BindHelpKey(*this, kVectorHelpTopic);
}

wxMultiVectFrame::~wxMultiVectFrame()
{
    // The panel is a child window and still exists here; its first vector is needed to name the
    // group.
    SavePosition(wxString());
}

wxString wxMultiVectFrame::PositionGroup() const
{
    // Without a vector there is no kind to name the group, and both position methods then do
    // nothing.
    if (!m_panel || m_panel->GetVectors().empty())
        return wxString();
    return wxString("OffRtChart") + m_panel->GetVectors().front().GetBlock().kind;
}

bool wxMultiVectFrame::LoadPosition(const wxString&)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    const wxString group = PositionGroup();
    if (!config || group.empty())
        return false;
    const wxConfigPathChanger inGroup(config, group + "/");
    SetSize(StringToRect(config->Read("Position", "0,0,500,300")), wxSIZE_AUTO);
    return true;
}

bool wxMultiVectFrame::SavePosition(const wxString&)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    const wxString group = PositionGroup();
    if (IsIconized() || !config || group.empty())
        return false;
    const wxConfigPathChanger inGroup(config, group + "/");
    config->Write("Position", RectToString(GetRect()));
    return true;
}

void wxMultiVectFrame::HoldPanel()
{
    const wxSize least = m_panel->GetMinSize();
    SetMinClientSize(least);
    const wxSize client = GetClientSize();
    // Each side grows on its own: a 500 by 300 client area with a minimum of 620 by 200 becomes
    // 620 by 300.
    if (client.x < least.x || client.y < least.y)
        SetClientSize(std::max(client.x, least.x), std::max(client.y, least.y));
}

void wxMultiVectFrame::OnShow(wxShowEvent& event)
{
    // The empty title marks the first show. Setting a title earlier would skip this whole block,
    // tools included.
    if (event.IsShown() && GetTitle().empty() && m_panel)
    {
        LoadPosition(wxString());
        m_panel->BuildTools();
        // This follows both the stored size and the tools, because it compares the one with the
        // minimum the other needs.
        HoldPanel();
        const wxString title = m_panel->Chart().Title().GetText().AfterLast('\n');
        // The last line of the chart title is used, or all of it when it has one line. The
        // fallback text keeps the title from staying empty, which would repeat the setup at the
        // next show.
        SetTitle(title.empty() ? _("Undefined") : title);
        wxIcon icon;
        icon.CopyFromBitmap(GetResourceBitmap("IDC_ICO_CHART", wxART_MISSING_IMAGE, 32));
        SetIcon(icon);
    }
    event.Skip();
}

wxTagVectFrame::wxTagVectFrame(wxDbVibroAv* archive, wxWindow* parent, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxMultiVectFrame(parent, pos, size, style)
{
    auto* panel = new wxTagVectPanel(archive, this, title);
    if (panel->Init())
    {
        m_panel = panel;
        HoldPanel();
        return;
    }
    wxLogError(
        _("The archived vector %u cannot be shown: its row, its data or its tag group could not be read."),
        static_cast<unsigned>(archive->ID));
    // m_panel was never set, so the refused panel is out of reach of the other methods. Callers
    // still receive a frame object and must check GetPanel.
    panel->Destroy();
    Close(true);
}

wxTagVectPanel* wxTagVectFrame::GetTagPanel() const
{
    // The cast holds because this class's constructor stores no other kind of panel; null stays
    // null.
    return static_cast<wxTagVectPanel*>(m_panel);
}

bool wxTagVectFrame::ShowRow(wxDbVibroAv* archive, const wxString& title)
{
    wxTagVectPanel* panel = GetTagPanel();
    if (!panel)
        return false;
    // The new row may be of another kind, so the rectangle is stored while the old vector still
    // names the group. This happens even if the switch then fails.
    SavePosition(wxString());
    if (!panel->ShowRow(archive, title))
        return false;
    HoldPanel();
    return true;
}
