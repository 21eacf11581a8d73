// The two shaft-line pictures of a machine-train alignment report, one per measuring plane, drawn from the
// train's layout and saved as PNG files beside the report.
#pragma once

#include "RotorNode/records/train_layout.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <array>

// The plane's 640 x 160 picture: frame, axis and zero line, and, when the layout is defined, the coupling
// lines, the ticks, the machines' lines and their feet.
wxBitmap DrawTrainPicture(const sTrainLayout& layout, int plane);

// Saves the pictures of train as base followed by "_H_Plain.png" and "_V_Plain.png": their paths by plane,
// empty for one that could not be saved.
std::array<wxString, 2> SaveTrainPictures(const sTrainPayload& train, const wxString& base);
