// MaIRTablePanel: the report of chosen thermograms.
#include "RotorNode/thermo/mairtablepanel.h"

void MaIRTablePanel::MakeReport(const wxArrayString& ids, const wxArrayString& modules)
{
    // The report opens each thermogram through its camera module and writes the template of the
    // program's Report folder; until it exists nothing is written.
    wxUnusedVar(ids);
    wxUnusedVar(modules);
}
