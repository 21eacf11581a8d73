// The messages of the setup check in the installer's two languages, English and Russian (UTF-8, the
// encoding the desktop's message boxes take).
#pragma once

enum class ePrecheckMessage
{
    NoServerService,
    ServiceNotRunning,
    LoginProbe1,
    LoginProbe2,
    LoginProbe3,
    DriverCheck1,
    DriverCheck2,
};

// The installer's language code of Russian; every other code selects English.
constexpr int kPrecheckRussian = 16;

const char* PrecheckText(ePrecheckMessage message, int language);
const char* PrecheckQuestion(int language);
const char* PrecheckTitle(int language);
