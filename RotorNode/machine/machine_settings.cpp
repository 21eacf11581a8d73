#include "RotorNode/machine/machine_settings.h"

#include "wxUtils/settingsui.h"

bool IsShortIdCollector()
{
    const wxVariant value = wxSettingsUI::GetValue("Default collector");
    if (value.IsNull())
        return true;
    // A text that is no number reads as 0, as a long integer would.
    long collector = 0;
    value.GetString().ToLong(&collector);
    return collector == 1;
}

int MachineTextIdLimit()
{
    return IsShortIdCollector() ? 5 : 15;
}

int PointTextIdLimit()
{
    return IsShortIdCollector() ? 3 : 7;
}
