// The pen attributes the pen dialog and the line-style menus offer: ten widths, five styles, sixteen
// colours, and the caps and joins of the dialog's choices.
#pragma once

#include <wx/colour.h>
#include <wx/pen.h>

#include <cstddef>

constexpr int kCurvaPenWidths[] = {1, 2, 3, 4, 5, 6, 7, 9, 12, 17};
constexpr wxPenStyle kCurvaPenStyles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH,
                                          wxPENSTYLE_SHORT_DASH, wxPENSTYLE_DOT_DASH};
constexpr wxPenCap kCurvaPenCaps[] = {wxCAP_ROUND, wxCAP_PROJECTING, wxCAP_BUTT};
constexpr wxPenJoin kCurvaPenJoins[] = {wxJOIN_ROUND, wxJOIN_BEVEL, wxJOIN_MITER};
constexpr size_t kCurvaPenWidthNums = sizeof(kCurvaPenWidths) / sizeof(kCurvaPenWidths[0]);
constexpr size_t kCurvaPenStyleNums = sizeof(kCurvaPenStyles) / sizeof(kCurvaPenStyles[0]);
constexpr size_t kCurvaPenColourNums = 16;

// Colour i of the table, opaque.
wxColour CurvaPenColour(size_t i);

// The index of the value in its table; -1 when the table does not hold it.
int CurvaPenWidthIndex(int width);
int CurvaPenStyleIndex(wxPenStyle style);
int CurvaPenColourIndex(const wxColour& colour);
