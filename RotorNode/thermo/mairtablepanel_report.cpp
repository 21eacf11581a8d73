// MaIRTablePanel: the report of chosen thermograms.
#include "RotorNode/thermo/mairtablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/thermo/termo_report.h"

// Entry i of ids and entry i of modules must belong to the same thermogram, as OnReport fills
// them.
void MaIRTablePanel::MakeReport(const wxArrayString& ids, const wxArrayString& modules)
{
    MakeTermoReport(this, *m_machine, *m_machine->GetMachine(), m_params, m_states.get(), ids, modules);
}
