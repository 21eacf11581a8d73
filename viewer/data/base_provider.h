// The data provider of the chart viewer: where the values of the TAGs come from, how often they are read,
// and the choice of TAGs for new plots.
#pragma once

#include "viewer/data/tag_attr.h"

#include <wx/string.h>

class wxCurvaPlotAttr;
class wxWindow;

class wxBaseDataProvider
{
public:
    virtual ~wxBaseDataProvider();

    virtual bool IsOk() const { return m_ok; }
    // The update period in seconds.
    virtual double GetPeriod() = 0;
    // Lets the user pick TAGs for new plots, the colours taken from firstColourIndex on; the number picked,
    // walked by NextSelectedTag.
    virtual int SelectTags(wxWindow* parent, int firstColourIndex) = 0;
    // The next attribute of the last selection, owned by the provider; null at the end.
    virtual wxCurvaPlotAttr* NextSelectedTag() = 0;
    // The ID of the TAG "equipment:tag", 0 when there is none.
    virtual long FindTag(const wxString& fullName) = 0;
    // The base gives an empty text, the range 0 to 10, low limits 0 and high limits 10, and true.
    virtual bool GetTagAttr(long tagId, wxTagAttrEx& out);

protected:
    bool m_ok = false;
};
