// HXFileSDK as this project stands it in: the image files of the HX family of thermal cameras, read from
// the file form of platform/camera_file with the magic "HXF1" and 16-bit gray pixels. Single-threaded, as
// the camera plug-in calls it from the user-interface thread only.
//
// Entries (texts are written without a terminating zero; the library hands them out with one):
//   texts             "DevGrayWidth", "DevGrayHeight", "DevType", "DevSerial", "FileDate", "FileTime",
//                     "UserRemark", "Emiss", "Distance", "EnvTemp", "EnvHum" (percent), "Transmission",
//                     "DevTempRangDown", "DevTempRangUp", "VisWidth", "VisHeight", "VisBits",
//                     "VisBufferType", "UserWave" (the path of a voice note), and any other name
//   "VisBuffer"       the visual picture's raw bytes (UYVY pairs or RGB triples, as "VisBufferType" says)
//   "WaveData"        a WAV file: HXFILE_Open writes it into the folder given to HXFILE_InitSDK and reports
//                     its path as "UserWave"; HXFILE_Close deletes it
//   "SuperImage"      present (any value) in a file that holds a super-resolution image
//
// Conversion (HXFILE_Gray2Temp), in double precision from the single-precision arguments:
//   apparent  = gray / 50                                  degrees Celsius as the sensor saw them
//   tau       = transmission / (1 + (0.001 + 0.01 humidity) (1 + distance))     humidity a fraction
//   radiance  = (apparent + 273.15)^4, ambient = (ambient + 273.15)^4
//   object    = (radiance - (1 - emissivity) tau ambient - (1 - tau) ambient) / (emissivity tau)
//   result    = object^(1/4) - 273.15, rounded to single precision
// An emissivity or tau not above 0, or an object power not above 0, is a failed conversion.
#pragma once

#ifdef __cplusplus
extern "C"
{
#endif

#define HXFILE_API __attribute__((visibility("default")))

    // Readies the library; folder is where voice notes are extracted. Every other call fails before it. 1.
    HXFILE_API int HXFILE_InitSDK(const char* folder);
    // Closes every open image and ends the library's use. 1.
    HXFILE_API int HXFILE_UninitSDK(void);
    // Opens the image file at path (UTF-8); mode is 0. A handle, -1 when the file cannot be read or is not of
    // the form.
    HXFILE_API int HXFILE_Open(const char* path, int mode);
    // Releases the handle and deletes the voice note extracted for it. 1, 0 for an unknown handle.
    HXFILE_API int HXFILE_Close(int handle);
    // Non-zero when the file at path holds a super-resolution image.
    HXFILE_API int HXFILE_IsSuperImage(const char* path);
    // Makes the super-resolution image of a file that holds one: twice the width and the height, each gray
    // value repeated over two columns and two rows; "SuperWidth" and "SuperHeight" then give its size.
    // Non-zero when it was made.
    HXFILE_API int HXFILE_GenSuperImage(int handle);
    // Non-zero when the image has the entry name; *value then points at its zero-terminated text, owned by
    // the library and valid until HXFILE_Close.
    HXFILE_API int HXFILE_GetParam(int handle, const char* name, const char** value);
    // The gray values (row order) and their size in bytes; 0 and a size of 0 when there are none. The super
    // buffer exists after HXFILE_GenSuperImage only. Valid until HXFILE_Close.
    HXFILE_API int HXFILE_GetGrayBuffer(int handle, const short** buffer, int* size);
    HXFILE_API int HXFILE_GetSuperGrayBuffer(int handle, const short** buffer, int* size);
    // The visual picture's bytes ("VisBuffer") and their count; 0 and a count of 0 without one.
    HXFILE_API int HXFILE_GetVisBuffer(int handle, const unsigned char** buffer, int* size);
    // The temperature of a gray value in degrees Celsius (see above); non-zero on success.
    HXFILE_API int HXFILE_Gray2Temp(int handle, short gray, float emissivity, float distance, float ambient,
                                    float humidity, float transmission, float* temperature);
    // The library's version text.
    HXFILE_API const char* HXFILE_GetFileSDKVersion(void);
    // Test hook: the version text the library reports from now on (copied); null restores its own.
    HXFILE_API void HXFILE_SetFileSDKVersion(const char* version);

#ifdef __cplusplus
}
#endif
