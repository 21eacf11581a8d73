// The panel's event table: each command id bound once per event kind that carries it (buttons of the tool
// row and the analysis pane, entries of the context menu and hot keys).

#include "RotorNode/vectors/multivectpanel.h"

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
wxEND_EVENT_TABLE()
// clang-format on
