// The camera's visual picture as it stores it in video form: pairs of pixels in four bytes U, Y0, V, Y1,
// both pixels of a pair sharing U and V, converted to RGB in integer arithmetic from tables built once.
#pragma once

#include <cstddef>

// Converts pixels / 2 pairs from uyvy (2 bytes a pixel) into rgb (3 bytes a pixel, R, G, B).
void ConvertUYVYToRGB(const unsigned char* uyvy, unsigned char* rgb, std::size_t pixels);
