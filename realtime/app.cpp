// The real-time program wxLiveMeter: its application object.

#include "realtime/frame/livemeter_start.h"

#include <wx/app.h>

class MyApp : public wxApp
{
public:
    bool OnInit() override { return m_start.Start(argc, argv) != nullptr; }
    int OnExit() override
    {
        m_start.Finish();
        return 0;
    }

private:
    LiveMeterStart m_start;
};

wxIMPLEMENT_APP(MyApp);
