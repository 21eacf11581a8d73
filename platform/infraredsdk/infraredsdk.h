// InfraredSDK as this project stands it in: the JPEG image files of the maker's own QTH thermal imagers,
// read from the file form of platform/camera_file with the magic "IFR1" and float32 pixels, each the
// object's temperature in degrees Celsius at the file's own parameters; the picture in front of the block
// is the camera's JPEG. Single-threaded, as the camera plug-in calls it from the user-interface thread only.
//
// Entries:
//   "Type", "Firmware", "Serial", "Lens"   texts, the four texts of IFR_GetDeviceDate in this order
//   "RangeLow", "RangeHigh"                int32, the measurement range in hundredths of a degree
//   "Time"                                 int64, the shot's time in seconds since 1970 (default -1: none)
//   "Emissivity", "Distance", "Ambient"    float32 (defaults 1, 0 and 20)
//   "Humidity"                             float32, relative humidity as a fraction (default 0.5)
//
// Conversion (IFR_GetPointTemp), in double precision, with T0 the pixel, e0, d0, a0 and h0 the file's
// emissivity, distance, ambient temperature and humidity and e, d, a and h the image's current ones:
//   tau(d, h) = 1 / (1 + d (0.0008 + 0.004 h))
//   seen      = tau0 (e0 (T0 + 273.15)^4 + (1 - e0) A0) + (1 - tau0) A0     A0 = (a0 + 273.15)^4
//   object    = (seen - (1 - tau) A - tau (1 - e) A) / (tau e)               A  = (a + 273.15)^4
//   result    = object^(1/4) - 273.15, rounded to single precision; 0 when that fails (an emissivity or
//               tau not above 0, an object power not above 0)
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define IFR_API __attribute__((visibility("default")))

    typedef intptr_t IFR_HANDLE;

    // Finds the image block of the file at path (UTF-8); flags 0, mode 2. The handle, 0 when the file cannot
    // be read or ends in no trailer of this family. *time is the shot's time, -1 for none or a damaged block;
    // *second is set to 0.
    IFR_API IFR_HANDLE IFR_LoadFile(int flags, const char* path, int mode, int64_t* time, int64_t* second);
    // Reads the image of a loaded file: 0 when it was read, 1 when its block is damaged or holds no pixel.
    IFR_API int IFR_Next(IFR_HANDLE handle);
    IFR_API int IFR_CloseFile(IFR_HANDLE handle);
    // 0 on success (the image was read).
    IFR_API int IFR_GetImageWidthHeight(IFR_HANDLE handle, int* width, int* height);
    // The four texts into buffers of 256 bytes each, a text of 256 bytes or more without its terminating
    // zero, and the measurement range in hundredths of a degree; the two bytes are set to 0. 0 on success.
    IFR_API int IFR_GetDeviceDate(IFR_HANDLE handle, char* type, char* firmware, char* serial, char* lens,
                                  unsigned char* flags, int* rangeLow, int* rangeHigh, unsigned char* spare);
    // The extremes of the rectangle, corners included, with the current parameters; a position is two ints,
    // column then row; of equal extremes the first in row order. 0 on success, 1 for a rectangle that is not
    // inside the image.
    IFR_API int IFR_GetRectMinMaxTemp(IFR_HANDLE handle, int left, int top, int right, int bottom,
                                      float* minimum, int* minimumAt, float* maximum, int* maximumAt);
    // The temperature of pixel (column, row) with the current parameters; 0 outside the image.
    IFR_API float IFR_GetPointTemp(IFR_HANDLE handle, int column, int row);
    IFR_API int IFR_GetEmissDis(IFR_HANDLE handle, float* emissivity, float* distance);
    IFR_API int IFR_SetEmissDis(IFR_HANDLE handle, float emissivity, float distance);
    IFR_API int IFR_GetAmbHum(IFR_HANDLE handle, float* ambient, float* humidity);
    IFR_API int IFR_SetAmbHum(IFR_HANDLE handle, float ambient, float humidity);

#ifdef __cplusplus
}
#endif
