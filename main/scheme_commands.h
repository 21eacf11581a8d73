// The main window's side of the scheme view, which shows the nodes without a view panel of their own:
// showing a node in it and taking views out of the canvas, and the edit mode of the ribbon's toggle 20000,
// which node view panels follow as well.
#pragma once

#include <wx/treebase.h>

class wxDbConfigFrame;
class wxDbTree;
class wxPictWindow;
class wxWindow;

class wxSchemeCommands
{
public:
    // Makes the scheme view, hidden, as a child of canvas over frame's connection; it lives as long as the
    // canvas.
    wxSchemeCommands(wxDbConfigFrame& frame, wxWindow* canvas);

    wxPictWindow* GetView() const { return m_scheme; }
    // Item of tree in the scheme view; unless previous (the canvas's view until now) is the scheme view, it
    // is taken out and the scheme view is shown in its place, sized to the canvas.
    void ShowNode(wxWindow* previous, wxDbTree* tree, const wxTreeItemId& item);
    // Takes view out of the canvas: the scheme view writes its labels, is cleared and hidden; a node's panel
    // is destroyed. Nothing for null.
    void LeaveView(wxWindow* view);

    bool IsEditMode() const { return m_editMode; }
    // The scheme's mode, status field 2 and, when the frame shows a node view panel, the panel's mode.
    void SetEditMode(bool on);
    // Tells a node view panel the mode (command 20000 with 1 or 0), so that it works as the scheme does.
    void SendEditMode(wxWindow* panel) const;

private:
    wxDbConfigFrame& m_frame;
    wxWindow* m_canvas;
    wxPictWindow* m_scheme;
    bool m_editMode = false;
};
