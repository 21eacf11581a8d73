/*
 * Copies isotherm, palette and dew point settings from one database row, the zone's if the pointer
 * is set and otherwise the thermogram's own, never mixing the two.
 */
#include "RotorNode/thermo/thermogram_display.h"

#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/ir_palettes.h"

sThermogramDisplay ThermogramDisplay(const wxDbMechTermoData& data, const wxDbMechTermoConf* zone)
{
    if (zone)
        return {{zone->UseIsotermic != 0, zone->GetIsotermColor(), zone->IsoTmin, zone->IsoTmax},
                {IRPaletteIndex(zone->palette), zone->Tmin, zone->Tmax},
                {zone->UseDewpoint != 0, zone->GetDewpointColor()}};
    // PTmin and PTmax bound the palette here; the row's Tmin and Tmax are the temperatures
    // ArchiveZoneValues archives.
    return {{data.UseIsotermic != 0, data.GetIsotermColor(), data.IsoTmin, data.IsoTmax},
            {IRPaletteIndex(data.palette), data.PTmin, data.PTmax},
            {data.UseDewpoint != 0, data.GetDewpointColor()}};
}
