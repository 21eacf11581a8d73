// The reference of the start-up benchmark: a plain wxWidgets program that shows one empty frame of the main
// window's size, started and watched the same way as the main program.

#include <wx/app.h>
#include <wx/frame.h>

class wxPlainFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new wxFrame(nullptr, wxID_ANY, "Plain frame", wxDefaultPosition, wxSize(1200, 800)))->Show();
        return true;
    }
};

wxIMPLEMENT_APP(wxPlainFrameApp);
