// The thermogram viewer opened as the thermography page opens it, from a small owner: a top-level frame
// holding a page that answers the viewer's store events (storing or refusing, as the case says) and keeps
// what they carried. The thermograms are HX camera files of the stand-in library, opened in a camera of
// the module in the program folder; the configuration is in memory.
#pragma once

#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_pict_frame.h"
#include "RotorNode/thermo/termo_pict_panel.h"
#include "testsupport/camera_files.h"
#include "testsupport/memory_config.h"
#include "testsupport/private_tmpdir.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

// The page's side of the store events.
class OwnerPage : public wxPanel
{
public:
    explicit OwnerPage(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_BUTTON, &OwnerPage::OnStore, this, ID_TERMO_STORE_INFO);
        Bind(wxEVT_BUTTON, &OwnerPage::OnStore, this, ID_TERMO_STORE_MARKERS);
    }

    // Whether the page answers that it stored.
    bool stores = true;
    // The ids of the events in the order they came, with the thermogram IDs.
    std::vector<int> events;
    std::vector<long> ids;
    TermoBlock block{};
    std::vector<sIRMarker> markers;

private:
    void OnStore(wxCommandEvent& event)
    {
        events.push_back(event.GetId());
        ids.push_back(event.GetExtraLong());
        if (event.GetId() == ID_TERMO_STORE_INFO)
            block = *static_cast<TermoBlock*>(event.GetClientData());
        else
            markers = *static_cast<std::vector<sIRMarker>*>(event.GetClientData());
        if (stores)
            AnswerTermoStored(event);
    }
};

class ViewerCase : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        wxInitAllImageHandlers();
        wxArtProvider::Push(new MyArtProvider);
    }
    static void TearDownTestSuite() { wxArtProvider::Pop(); }

protected:
    ViewerCase()
    {
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        owner = new wxFrame(nullptr, wxID_ANY, "Owner");
        page = new OwnerPage(owner);
        owner->Show();
    }
    ~ViewerCase() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        wxTheApp->ProcessIdle();
    }

    // A thermogram of width x height from 20 to 40 degrees.
    static HxCameraFile Ramp(int width, int height)
    {
        HxCameraFile file;
        file.width = width;
        file.height = height;
        return file;
    }

    // The viewer of file with the two automatic markers and then extra, as the page makes them.
    wxTermoPictFrame* Open(const HxCameraFile& file, std::vector<sIRMarker> extra = {})
    {
        auto loader = std::make_unique<wxDeviceIRBaseFactory>(MakePluginFileName("devIR_hxfile"));
        std::unique_ptr<wxDeviceIRBase> device(loader->CreateObject());
        EXPECT_TRUE(device);
        if (!device)
            return nullptr;
        const std::string bytes = file.Bytes();
        EXPECT_TRUE(device->OpenBuffer(bytes.data(), static_cast<int>(bytes.size())));
        sIRInfo info;
        device->GetInfo(info);
        std::vector<sIRMarker> markers = {sIRMarker(TERMO_MARKER_POINT, info.minimumColumn, info.minimumRow,
                                                    "Tmin", info.minimum, "Minimal temperature", *wxBLUE),
                                          sIRMarker(TERMO_MARKER_POINT, info.maximumColumn, info.maximumRow,
                                                    "Tmax", info.maximum, "Maximal temperature", *wxRED)};
        for (sIRMarker& marker : markers)
            marker.emissivity = info.emissivity;
        for (sIRMarker& marker : extra)
        {
            TermoMarkerStats(device.get(), marker);
            markers.push_back(marker);
        }
        auto* viewer = new wxTermoPictFrame(std::move(loader), std::move(device), &params, page,
                                            "Thermogram: P-102", wxDefaultPosition, 4711, markers);
        // The cases drive the mouse with events of their own; the display's pointer crossing the panel
        // when another case's window maps under it would end a drag in the middle.
        viewer->Panel()->Bind(wxEVT_LEAVE_WINDOW, [](wxMouseEvent&) {});
        viewer->Show();
        viewer->Update();
        wxTheApp->ProcessIdle();
        return viewer;
    }

    PrivateTmpDir tmp;
    MemoryConfig config;
    TermoParams params;
    wxFrame* owner = nullptr;
    OwnerPage* page = nullptr;
};
