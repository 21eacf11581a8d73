// The graphics renderers a chart can draw with on this platform: what the chart dialog offers and what a
// stored "GraphicsDC" name stands for.
#pragma once

#include <wx/graphics.h>

#include <vector>

// In the order the chart dialog lists them (Cairo here); empty when the toolkit was built without any.
std::vector<wxGraphicsRenderer*> wxCurvaRenderers();

// The renderer of that name among them, compared case-sensitively; null for "No" and for a name this
// platform lacks.
wxGraphicsRenderer* wxCurvaFindRenderer(const wxString& name);
