// Plots: the attributes that say how a data series is drawn (names, units, pen, style, visibility) and the
// plot that holds its series.
#pragma once

#include "wxCurva/objects/curvaplotdraw.h"

#include "signal/vdata.h"

#include <wx/pen.h>
#include <wx/string.h>
#include <wx/window.h>

class wxCurvaAxis;

class wxCurvaPlotAttr
{
public:
    wxCurvaPlotAttr();
    wxCurvaPlotAttr(const wxString& name, const wxPen& pen);
    wxCurvaPlotAttr(const wxCurvaPlotAttr& other) = default;
    wxCurvaPlotAttr& operator=(const wxCurvaPlotAttr& other) = default;

    virtual ~wxCurvaPlotAttr();
    // The library's sample series: attributes alone have no data of their own.
    virtual vData& Data();
    virtual const vData& Data() const;
    virtual double GetRealMin() const;
    virtual double GetRealMax() const;
    virtual unsigned GetStyleNums() const;
    virtual wxString GetStyleName(unsigned style) const;
    virtual int GetStyle() const;
    virtual void SetStyle(int style);
    virtual bool Save();
    virtual bool Load();
    // Edits a clone in the plot attribute dialog and takes its attributes back on OK; returns the modal
    // result.
    virtual int SetupDlg(wxWindow* parent);
    virtual wxCurvaPlotAttr* Clone() const;
    virtual void Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y) const;

    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    wxString GetUnit() const { return m_unit; }
    void SetUnit(const wxString& unit) { m_unit = unit; }
    wxString GetDesc() const { return m_desc; }
    void SetDesc(const wxString& desc) { m_desc = desc; }
    wxString GetArgName() const { return m_argName; }
    void SetArgName(const wxString& name) { m_argName = name; }
    wxString GetArgUnit() const { return m_argUnit; }
    void SetArgUnit(const wxString& unit) { m_argUnit = unit; }
    long GetID() const { return m_id; }
    void SetID(long id) { m_id = id; }
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    wxPen& Pen() { return m_pen; }
    const wxPen& Pen() const { return m_pen; }

private:
    wxString m_name;
    wxString m_unit;
    wxString m_desc;
    wxString m_argName;
    wxString m_argUnit;
    wxPen m_pen;
    int m_style = wxCURVA_STYLE_LINE;
    bool m_visible = true;
    long m_id = 0;
};

class wxCurvaPlot : public wxCurvaPlotAttr
{
public:
    wxCurvaPlot();
    wxCurvaPlot(const wxCurvaPlot& other) = default;
    wxCurvaPlot& operator=(const wxCurvaPlot& other) = default;
    wxCurvaPlot(const wxCurvaPlotAttr& attr, vData&& data);
    wxCurvaPlot(const wxCurvaPlotAttr& attr, const vData& data);
    wxCurvaPlot(const wxCurvaPlotAttr& attr, unsigned n, const double* y, const double* x);
    wxCurvaPlot(const wxCurvaPlotAttr& attr, unsigned n, const double* y, double dx, double x0);
    wxCurvaPlot(const wxString& name, vData&& data, const wxPen& pen);
    wxCurvaPlot(const wxString& name, const vData& data, const wxPen& pen);
    wxCurvaPlot(const wxString& name, unsigned n, const double* y, const double* x, const wxPen& pen);
    wxCurvaPlot(const wxString& name, unsigned n, const double* y, double dx, double x0, const wxPen& pen);

    ~wxCurvaPlot() override;
    vData& Data() override;
    const vData& Data() const override;
    // The kept limits of the whole series, whatever part of it is visible.
    double GetRealMin() const override;
    double GetRealMax() const override;
    wxCurvaPlotAttr* Clone() const override;

private:
    vData m_data;
};
