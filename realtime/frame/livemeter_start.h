// The real-time program's start and end as its application object runs them: the single instance, the
// command line, the ini file as the process configuration, the language, and the main frame.
#pragma once

#include <wx/intl.h>
#include <wx/snglinst.h>

#include <memory>

class wxVectorFrame;

class LiveMeterStart
{
public:
    LiveMeterStart();
    ~LiveMeterStart();
    LiveMeterStart(const LiveMeterStart&) = delete;
    LiveMeterStart& operator=(const LiveMeterStart&) = delete;

    // The shown main frame; null when the program should end: another instance runs (nothing is shown) or
    // help was asked for (the usage is shown). The program folder becomes the working folder.
    wxVectorFrame* Start(int argc, const wxChar* const* argv);
    // After the frame is gone: releases the single-instance lock, then deletes the process configuration,
    // which writes the ini file.
    void Finish();

private:
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    std::unique_ptr<wxLocale> m_locale;
};
