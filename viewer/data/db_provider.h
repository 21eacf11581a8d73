// The data provider over the plant database: its own connection, the map of value states, the plot style
// and width of new plots, and the TAG operations of the set-up dialog.
#pragma once

#include "viewer/data/base_provider.h"

#include <map>
#include <memory>
#include <vector>

class wxDbVibro;
class wxScalarStatesMap;

class wxDbDataProvider : public wxBaseDataProvider
{
public:
    // Connects with a busy cursor; ok when the connection has a database.
    wxDbDataProvider(const wxString& dsn, const wxString& user, const wxString& password, bool vector);
    ~wxDbDataProvider() override;

    // The general setting "Period" (C notation, default 1.0), at least 1 second.
    double GetPeriod() override;
    // The TAG selection dialog on this connection, several TAGs; after OK the picks become the selection
    // (StoreSelection). The previous selection is dropped first, so Cancel leaves none.
    int SelectTags(wxWindow* parent, int firstColourIndex) override;
    wxCurvaPlotAttr* NextSelectedTag() override;
    long FindTag(const wxString& fullName) override;
    // The quantity of the unit and the limits of the TAG's analog group; false, out unchanged, for a TAG
    // without a group or with a group of another type.
    bool GetTagAttr(long tagId, wxTagAttrEx& out) override;

    // One TAG picked in a single-selection dialog of that sub-type (below 0: any), as the dialog gives it (no
    // style or colour applied); the caller owns it. Null after Cancel or without a pick.
    virtual wxCurvaPlotAttr* SelectTag(wxWindow* parent, int subType);
    // 0 to 4, as the connection's account allows.
    virtual int GetAccess() const;
    virtual wxScalarStatesMap* GetStatesMap() const { return m_states.get(); }
    virtual wxDbVibro* GetDb() const { return m_db.get(); }
    // Ends the read snapshot of the connection, so that rows other clients added since become visible.
    virtual bool Commit();

    // The attributes picked, in the order picked, become the selection that NextSelectedTag walks (by TAG
    // ID): each with PlotStyle, PlotWidth and the default colour of index firstColourIndex + k (mod 8); a
    // TAG picked twice is kept once, the later pick replacing the earlier. Returns the number picked.
    int StoreSelection(const std::vector<wxCurvaPlotAttr>& picked, int firstColourIndex);

protected:
    std::unique_ptr<wxDbVibro> m_db;
    std::unique_ptr<wxScalarStatesMap> m_states;
    bool m_vector;
    long m_plotStyle = 0;
    long m_plotWidth = 2;

private:
    std::map<long, std::unique_ptr<wxCurvaPlotAttr>> m_selection;
    std::map<long, std::unique_ptr<wxCurvaPlotAttr>>::iterator m_walk;
};
