// ThermalImageApi as this project stands it in: the ".bmt" image files of the TESTO family of thermal
// cameras, read from the file form of platform/camera_file with the magic "TIA1" and float32 pixels, each
// the object's temperature in degrees Celsius at the file's own parameters. Single-threaded, as the camera
// plug-in calls it from the user-interface thread only. Every call returns 0 on success, 1 otherwise.
//
// Entries:
//   "DeviceName"            UTF-8 text
//   "SerialNumber"          uint32
//   "MeasurementRange"      float32 low, float32 high (without it the range cannot be read)
//   "Isotherm"              int32 applied (non-zero: on), float32 low, float32 high (default: off, 0, 0)
//   "Scale"                 float32 minimum, float32 maximum of the colour scale (default 0, 0)
//   "Emissivity"            float64 (default 1)
//   "ReflectedTemperature"  float64 degrees Celsius (default 20)
//   "Humidity"              float64 percent (default 50)
//   "DateTime"              six int32: year, month (1 to 12), day, hour, minute, second
//   "VisualImage"           a picture file (JPEG or PNG), written out by testo_irimage_visual_image
//
// Conversion (testo_irimage_get_temperature), in double precision, with T0 the pixel, e0, r0 and h0 the
// file's emissivity, reflected temperature and humidity and e, r and h the image's current ones:
//   tau(h)   = 1 - 0.001 h
//   seen     = tau(h0) (e0 (T0 + 273.15)^4 + (1 - e0) (r0 + 273.15)^4)
//   object   = (seen / tau(h) - (1 - e) (r + 273.15)^4) / e
//   result   = object^(1/4) - 273.15, rounded to single precision
// An emissivity not above 0, a humidity that makes tau not above 0, or an object power not above 0 is a
// failed conversion.
#pragma once

#include <wchar.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define TESTO_API __attribute__((visibility("default")))

    // Opens the file at path and writes its handle (0 and up); on failure the handle is -1.
    TESTO_API int testo_irimage_open(int* handle, const wchar_t* path);
    TESTO_API int testo_irimage_close(int handle);
    TESTO_API int testo_irimage_get_width(int handle, int* width);
    TESTO_API int testo_irimage_get_height(int handle, int* height);
    // The camera's name into buffer, at most size bytes with its terminating zero.
    TESTO_API int testo_irimage_get_devicename(int handle, int size, wchar_t* buffer);
    TESTO_API int testo_irimage_get_serialnumber(int handle, unsigned int* serial);
    TESTO_API int testo_irimage_get_measurement_range(int handle, float* low, float* high);
    // The temperature of pixel (column, row) with the image's current parameters; nothing written outside the
    // image or when the conversion fails.
    TESTO_API int testo_irimage_get_temperature(int handle, int column, int row, float* temperature);
    TESTO_API int testo_irimage_get_lower_iso_temperature(int handle, float* low);
    TESTO_API int testo_irimage_get_upper_iso_temperature(int handle, float* high);
    TESTO_API int testo_irimage_iso_applied(int handle, int* applied);
    TESTO_API int testo_irimage_get_min_scale(int handle, float* minimum);
    TESTO_API int testo_irimage_get_max_scale(int handle, float* maximum);
    TESTO_API int testo_irimage_get_emissivity(int handle, double* emissivity);
    TESTO_API int testo_irimage_set_emissivity(int handle, double emissivity);
    TESTO_API int testo_irimage_get_reflected_temperature(int handle, double* temperature);
    TESTO_API int testo_irimage_set_reflected_temperature(int handle, double temperature);
    // Relative humidity in percent.
    TESTO_API int testo_irimage_get_humidity(int handle, double* humidity);
    TESTO_API int testo_irimage_set_humidity(int handle, double humidity);
    TESTO_API int testo_irimage_get_datetime(int handle, int* year, int* month, int* day, int* hour,
                                             int* minute, int* second);
    // Writes the visual picture to a new file in the temporary folder (TMPDIR, else /tmp) and its path into
    // buffer, at most size bytes with the terminating zero; the caller deletes the file. 1, and no file, when
    // the image has no picture or the path does not fit.
    TESTO_API int testo_irimage_visual_image(int handle, int size, wchar_t* buffer);
    // Test hook: how many times testo_irimage_get_temperature was called since the library was loaded.
    TESTO_API unsigned long testo_irimage_temperature_calls(void);

#ifdef __cplusplus
}
#endif
