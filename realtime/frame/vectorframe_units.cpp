// The main frame's unit tools and the axis texts and plots of its three pages.
#include "realtime/frame/vectorframe.h"

#include "realtime/frame/comppanel.h"
#include "realtime/frame/mychart.h"
#include "wxDbVibro/archive/wxvector.h"

#include <wx/intl.h>
#include <wx/ribbon/toolbar.h>

void wxVectorFrame::UpdateAxes()
{
    const char unit = GetUnitLetter();
    const char kind = m_params && m_params->Mode == kModeEnvelope ? 'E' : 'R';
    const wxString axis = wxVectorData::GetQuantityName(unit, kind);
    const wxString unitName = wxVectorData::GetUnitName(unit, 'R');
    const wxArrayString names = GetChannelNames();
    SetChartPlots(m_waveform, names, axis, unitName);
    const wxString spectrumUnit = IsToolOn(ID_RT_DECIBEL) ? _("dB") : unitName;
    SetChartPlots(m_spectrum, names, axis, spectrumUnit);
    SetChartPlots(m_octave, names, axis, spectrumUnit);
    m_comp->SetColumns(names);
    EnableCommand(ID_RT_SAVE, false);
    for (int id = ID_RT_ORBIT; id <= ID_RT_CEPSTRUM; ++id)
        EnableCommand(id, false);
}

void wxVectorFrame::OnUnits(wxRibbonToolBarEvent& event)
{
    const int id = event.GetId();
    // The toolbar flips a toggle tool before it reports the click: the decibel tool is then as the user
    // left it, and the quantities act as one radio group.
    if (id != ID_RT_DECIBEL)
    {
        for (int tool : {ID_RT_UNIT_A, ID_RT_UNIT_V, ID_RT_UNIT_S})
            m_units->ToggleTool(tool, tool == id);
    }
    UpdateAxes();
}
