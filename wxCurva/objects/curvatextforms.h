// Text forms in which colours, pens and fonts are kept in the settings by every chart object (the rectangle
// form is RectToString / StringToRect of the signal text utilities).
#pragma once

#include "signal/textutils.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

// "red,green,blue"; alpha is not written.
wxString ColourToString(const wxColour& colour);

// Reads "red,green,blue" in the manner of sscanf: fields that cannot be read are 0; alpha is 255.
wxColour StringToColour(const wxString& text);

// "red,green,blue,width,style,cap" with the toolkit's style and cap codes.
wxString PenToString(const wxPen& pen);

// Reads the pen form; missing fields are 0 except the cap (butt), a negative width is 1. Styles and caps the
// toolkit cannot draw without further data (user dashes, stipples) or does not know read as solid and butt.
wxPen StringToPen(const wxString& text);

// The toolkit's native font description.
wxString FontToString(const wxFont& font);

// Accepts the toolkit's description and the Windows description that older settings and the defaults
// carry ("0;-11;0;0;0;400;0;0;0;204;3;2;1;34;Arial"); any other text gives the normal GUI font.
wxFont StringToFont(const wxString& text);

// Gives the font the face when the toolkit has it; otherwise the font keeps its own face (setting a face the
// toolkit lacks would leave an invalid font).
void SetKnownFaceName(wxFont& font, const wxString& face);
