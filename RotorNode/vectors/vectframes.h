// The vector chart frames: a top-level frame around a multi-vector panel, or around the point panel of one
// archived vector. A frame closes and destroys itself and owns its panel; its position is kept per kind of
// vector shown.
#pragma once

#include "wxCurva/windows/advframe.h"

class wxDb;
class wxDbVibroAv;
class wxMultiVectPanel;
class wxTagVectPanel;

// The style the hosts open vector frames with: a chart frame that floats on its parent, without a task-bar
// button of its own.
constexpr long kVectorFrameStyle = wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
// The vector frames' page of the help book.
constexpr long kVectorHelpTopic = 100410;

class wxMultiVectFrame : public wxAdvFrame
{
public:
    // The frame, untitled until its first show, with its panel on db; the caller adds the vectors and shows
    // the frame.
    wxMultiVectFrame(wxWindow* parent, const wxString& title, wxDb* db,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = kVectorFrameStyle);
    ~wxMultiVectFrame() override;

    // The frame's rectangle under "OffRtChart" + the kind of the vectors shown ("Position", default
    // "0,0,500,300"); false without a configuration or vectors.
    virtual bool LoadPosition(const wxString& unused);
    // Not while iconized: an iconized frame keeps the position stored before.
    virtual bool SavePosition(const wxString& unused);

    // Null after a point panel could not be shown: the frame is closing then.
    wxMultiVectPanel* GetPanel() const { return m_panel; }

protected:
    // The frame without its panel, for a derived frame that makes its own.
    wxMultiVectFrame(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);

    // The first show restores the position, completes the panel's tools and titles the frame after the
    // chart title's last line.
    void OnShow(wxShowEvent& event);
    // A stored or default rectangle too small for the panel's tools grows to hold them: a squeezed tool
    // row would clip its last controls.
    void HoldPanel();

    wxMultiVectPanel* m_panel = nullptr;

private:
    // "OffRtChart" + kind; empty while the panel shows nothing.
    wxString PositionGroup() const;

    wxDECLARE_EVENT_TABLE();
};

class wxTagVectFrame : public wxMultiVectFrame
{
public:
    // The point panel for the row archive stands on. When the panel cannot show it, the reason is logged,
    // the frame has no panel and closes.
    wxTagVectFrame(wxDbVibroAv* archive, wxWindow* parent, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = kVectorFrameStyle);

    wxTagVectPanel* GetTagPanel() const;
    // The row archive stands on in place of the one shown, as a new frame for it would hold it (the
    // position of the one shown stored first, as the frame's destruction stores it); false, the frame left
    // as it was, when its panel cannot show the row with its tools (wxTagVectPanel::ShowRow).
    bool ShowRow(wxDbVibroAv* archive, const wxString& title);
};
