// The records a thermal camera plug-in and its host hand each other: what is known of an open thermogram,
// and the three display settings its colours are drawn with. Host and plug-ins are built apart, so the
// fields, their order and their types are fixed.
#pragma once

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

struct sIRInfo
{
    // The date invalid, the texts empty, the positions, DX and DY 0; the rest for GetInfo to fill (0 here).
    sIRInfo();

    // When the image was taken; invalid when the file gives no time.
    wxDateTime date;
    wxString comment;
    wxString model;
    wxString serial;
    double emissivity;
    double distance;
    // Relative humidity as a fraction, 0 to 1.
    double humidity;
    // Ambient (reflected) temperature, degrees Celsius.
    double ambient;
    // The camera's measurement range, degrees Celsius.
    double rangeLow;
    double rangeHigh;
    // The lowest and highest pixel temperature (degrees Celsius), each with the column and row of the
    // first pixel in row order that has it, and the mean of all pixels.
    double minimum;
    std::int32_t minimumColumn;
    std::int32_t minimumRow;
    double maximum;
    std::int32_t maximumColumn;
    std::int32_t maximumRow;
    double mean;
    // The thermal image's size in pixels.
    std::int32_t width;
    std::int32_t height;
    // Values the host keeps with the thermogram; the camera only stores and returns them.
    std::int32_t DX;
    std::int32_t DY;
};

// With use set, temperatures strictly between low and high are drawn in colour.
struct sIRIsotherm
{
    bool use;
    wxColour colour;
    double low;
    double high;
};

// The palette (0 to 11) and the temperature span mapped onto it, minimum at its first colour.
struct sIRPalette
{
    std::int32_t index;
    double minimum;
    double maximum;
};

// With use set, temperatures below the dew point are drawn in colour.
struct sIRDewPoint
{
    bool use;
    wxColour colour;
};
