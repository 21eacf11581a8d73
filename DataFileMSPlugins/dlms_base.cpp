/*
 * Supplies the interface's defaults: a set counts as open once its root has a configuration, and
 * the descriptive texts are fixed.
 */
#include "DataFileMSPlugins/dlms_base.h"

#include <wx/intl.h>

DLMS_Base::~DLMS_Base() = default;

bool DLMS_Base::IsOpen()
{
    return root && root->configuration;
}

wxString DLMS_Base::GetName()
{
    return _("DLMS Files");
}

wxString DLMS_Base::GetDescription()
{
    return _("DLMS Files plugins system");
}

wxString DLMS_Base::GetVersion()
{
    return wxString::Format("%d.%d", 1, 0);
}
