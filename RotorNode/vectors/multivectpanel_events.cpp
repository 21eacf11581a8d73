// The panel's event table: each command id bound once per event kind that carries it (buttons of the tool
// row and the analysis pane, entries of the context menu and hot keys).

#include "RotorNode/vectors/multivectpanel.h"

#include <wx/spinctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxMultiVectPanel, wxPanel)
    EVT_BUTTON(ID_VECTOR_SPECTRUM, wxMultiVectPanel::OnSpectrum)
    EVT_MENU(ID_VECTOR_SPECTRUM, wxMultiVectPanel::OnSpectrum)
    EVT_BUTTON(ID_VECTOR_CORRELATION, wxMultiVectPanel::OnCorrelation)
    EVT_MENU(ID_VECTOR_CORRELATION, wxMultiVectPanel::OnCorrelation)
    EVT_BUTTON(ID_VECTOR_POLAR, wxMultiVectPanel::OnPolarPlot)
    EVT_MENU(ID_VECTOR_POLAR, wxMultiVectPanel::OnPolarPlot)
    EVT_BUTTON(ID_VECTOR_ORBIT, wxMultiVectPanel::OnOrbit)
    EVT_MENU(ID_VECTOR_ORBIT, wxMultiVectPanel::OnOrbit)
    EVT_BUTTON(ID_VECTOR_CROSS_CORRELATION, wxMultiVectPanel::OnCrossCorrelation)
    EVT_MENU(ID_VECTOR_CROSS_CORRELATION, wxMultiVectPanel::OnCrossCorrelation)
    EVT_BUTTON(ID_VECTOR_FULL_SPECTRUM, wxMultiVectPanel::OnFullSpectrum)
    EVT_BUTTON(ID_VECTOR_FREQUENCY_RESPONSE, wxMultiVectPanel::OnFrequencyResponse)
    EVT_BUTTON(ID_VECTOR_CEPSTRUM, wxMultiVectPanel::OnCepstrum)
    EVT_MENU(ID_VECTOR_CEPSTRUM, wxMultiVectPanel::OnCepstrum)
    EVT_BUTTON(ID_VECTOR_CHECK_PEAKS, wxMultiVectPanel::OnCheckPeaks)
    EVT_MENU(ID_VECTOR_CHECK_PEAKS, wxMultiVectPanel::OnCheckPeaks)
    EVT_CHECKLISTBOX(ID_VECTOR_CHECK_PEAKS, wxMultiVectPanel::OnPeakChecked)
    EVT_LISTBOX(ID_VECTOR_CHECK_PEAKS, wxMultiVectPanel::OnPeakSelected)
    EVT_CHECKBOX(ID_VECTOR_AUTO_PEAKS, wxMultiVectPanel::OnAutoPeaks)
    EVT_MENU(ID_VECTOR_AUTO_PEAKS, wxMultiVectPanel::OnAutoPeaks)
    EVT_SPINCTRL(ID_VECTOR_AUTO_PEAKS, wxMultiVectPanel::OnAutoPeaksNumber)
    EVT_MENU(ID_VECTOR_AUTO_PEAKS_ON, wxMultiVectPanel::OnAutoPeaksOnOff)
    EVT_MENU(ID_VECTOR_AUTO_PEAKS_OFF, wxMultiVectPanel::OnAutoPeaksOnOff)
    EVT_MENU(ID_VECTOR_AUTO_PEAKS_MORE, wxMultiVectPanel::OnAutoPeaksStep)
    EVT_MENU(ID_VECTOR_AUTO_PEAKS_FEWER, wxMultiVectPanel::OnAutoPeaksStep)
    EVT_BUTTON(ID_VECTOR_HIDE_PEAKS, wxMultiVectPanel::OnHideAllPeaks)
    EVT_MENU(ID_VECTOR_HIDE_PEAKS, wxMultiVectPanel::OnHideAllPeaks)
    EVT_BUTTON(ID_VECTOR_PREV_PEAK, wxMultiVectPanel::OnCursorToPeak)
    EVT_MENU(ID_VECTOR_PREV_PEAK, wxMultiVectPanel::OnCursorToPeak)
    EVT_BUTTON(ID_VECTOR_NEAREST_PEAK, wxMultiVectPanel::OnCursorToPeak)
    EVT_MENU(ID_VECTOR_NEAREST_PEAK, wxMultiVectPanel::OnCursorToPeak)
    EVT_BUTTON(ID_VECTOR_NEXT_PEAK, wxMultiVectPanel::OnCursorToPeak)
    EVT_MENU(ID_VECTOR_NEXT_PEAK, wxMultiVectPanel::OnCursorToPeak)
    EVT_BUTTON(ID_VECTOR_SERIES, wxMultiVectPanel::OnHarmonics)
    EVT_MENU(ID_VECTOR_SERIES, wxMultiVectPanel::OnHarmonics)
    EVT_LISTBOX(ID_VECTOR_SERIES_LIST, wxMultiVectPanel::OnSeriesSelected)
    EVT_BUTTON(ID_VECTOR_REMOVE_CURSORS, wxMultiVectPanel::OnRemoveCursors)
    EVT_MENU(ID_VECTOR_REMOVE_CURSORS, wxMultiVectPanel::OnRemoveCursors)
wxEND_EVENT_TABLE()
// clang-format on
