// Popup menus whose items are drawn pen samples: pen widths, styles and colours, and the plot menu that
// gathers the three. They change the pen they were given in place and then forward command 6000 with
// their value (the plot index) to the window that popped them up.
#pragma once

#include <wx/menu.h>
#include <wx/pen.h>

// One sample item: the toolkit draws no items of their own here, so the sample (and the check mark of
// the pen's present value) is a bitmap the item carries.
class wxMenuItemLine : public wxMenuItem
{
public:
    wxMenuItemLine(wxMenu* menu, int id, const wxPen& pen, bool current, int itemWidth);

    const wxPen& GetPen() const { return m_pen; }
    bool IsCurrent() const { return m_current; }

private:
    wxPen m_pen;
    bool m_current;
    int m_itemWidth;
};

enum
{
    wxID_PEN_MENU_WIDTH = 0,   // 0 to 9
    wxID_PEN_MENU_STYLE = 17,  // 17 to 21
    wxID_PEN_MENU_COLOUR = 34, // 34 to 49
    wxID_PEN_MENU_CUSTOM = 50
};

class wxMenuLineWidth : public wxMenu
{
public:
    // pen must outlive the menu.
    wxMenuLineWidth(wxPen* pen, int itemWidth, int value);

    void OnSelect(wxCommandEvent& event);

private:
    wxPen* m_pen;
    int m_value;

    wxDECLARE_EVENT_TABLE();
};

class wxMenuLineStyle : public wxMenu
{
public:
    wxMenuLineStyle(wxPen* pen, int itemWidth, int value);

    void OnSelect(wxCommandEvent& event);

private:
    wxPen* m_pen;
    int m_value;

    wxDECLARE_EVENT_TABLE();
};

class wxMenuLineColor : public wxMenu
{
public:
    wxMenuLineColor(wxPen* pen, int itemWidth, int value);

    // "Custom..." asks for a colour; the command is forwarded whether or not one was chosen.
    void OnSelect(wxCommandEvent& event);

private:
    wxPen* m_pen;
    int m_value;

    wxDECLARE_EVENT_TABLE();
};

class wxMenuPlotStyle : public wxMenu
{
public:
    wxMenuPlotStyle(wxPen* pen, int value);

    // Ids 0-16 are widths, 17-33 styles, 34-50 colours (handled by the colour submenu); others change
    // nothing and are not forwarded.
    virtual void OnSelect(wxCommandEvent& event);

private:
    wxMenuLineWidth* m_width;
    wxMenuLineStyle* m_style;
    wxMenuLineColor* m_colour;

    wxDECLARE_EVENT_TABLE();
};
