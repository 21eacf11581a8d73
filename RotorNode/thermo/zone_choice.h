// The choice of a machine's thermography zones, as the thermography page and the thermogram dialog show
// it: "Without zone" first, then each zone as its location and description with its ID as client data.
#pragma once

#include <sql.h>

#include <wx/string.h>

class wxChoice;
class wxDbMechTermoConf;

// An item's text for the zone row.
wxString ZoneItemText(const wxDbMechTermoConf& zone);
// Fills choice with "Without zone" and the zones of machine in the order the query gives them, read
// through zone; the read transaction is ended.
void FillZoneChoice(wxChoice& choice, wxDbMechTermoConf& zone, SQLUINTEGER machine);
// Appends the zone row's item; its index.
int AppendZoneItem(wxChoice& choice, const wxDbMechTermoConf& zone);
// The zone ID of item; 0 for "Without zone" and for no item.
SQLUINTEGER ZoneOfItem(const wxChoice& choice, int item);
// The item of the zone; wxNOT_FOUND when it is not listed.
int ItemOfZone(const wxChoice& choice, SQLUINTEGER zone);
