// The machine's "Balancing" page: the balancing reports stored for it (table balancingdata), added from
// the instruments of devices Type 1, their amplitudes reported in the unit the instrument asked for.
#pragma once

#include "RotorNode/records/mareporttablepanel.h"

class wxDb;

class MaBalanceTablePanel : public MaReportTablePanel
{
public:
    MaBalanceTablePanel(wxWindow* parent, wxRotorNode* node);

private:
    OffrouteDbBal& Table() const { return static_cast<OffrouteDbBal&>(*GetTable()); }

    void AddReports() override;
    wxString PrepareReport(const wxString& dir, const wxString& base, ExtraValues& values,
                           wxArrayString& files) override;
};

// The record's amplitudes in the unit of its units code, in place: 'D' decibels by the zero levels of db,
// 'G' divided by 9.81, any other code as they are. Kind 1 converts the points, the trial runs and result
// sets 1 and 2, other kinds result set 2; every kind result sets 3 and 4. Masses, angles and phases stay.
void ConvertBalancingAmplitudes(sBalancingData& record, wxDb* db);
