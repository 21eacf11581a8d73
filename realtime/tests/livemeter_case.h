// The real-time program started in a test: a program folder of the case's own with the modules it names
// linked in from the build, home and configuration folders of its own, the program's start and end as its
// application object runs them, and the frame's commands as the ribbon sends them. What the program logs is
// captured.
#pragma once

#include "devices/online/devicebase.h"
#include "realtime/frame/livemeter_start.h"
#include "realtime/frame/vectorframe.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/toolbar.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

class LiveMeterCase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bin = Folder("bin");
        ::setenv("HOME", Folder("home").utf8_str(), 1);
        ::setenv("XDG_CONFIG_HOME", root.File("config").c_str(), 1);
        SetProgramFolder(bin);
        Link("dev_simu.so");
    }

    void TearDown() override
    {
        if (frame)
            Close();
        // The start made the program folder the working folder, and the folder goes with the case.
        wxSetWorkingDirectory(cwd);
    }

    // The folder name of the case's folder, made.
    wxString Folder(const std::string& name) const
    {
        const wxString path = wxString::FromUTF8(root.File(name));
        wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
        return path;
    }

    // The build's module file in the case's program folder, under another name when given.
    void Link(const wxString& module, const wxString& as = wxString())
    {
        const wxString target = wxString(KESTRON_PROGRAM_DIR) + "/" + module;
        ASSERT_EQ(::symlink(target.fn_str(), (bin + "/" + (as.empty() ? module : as)).fn_str()), 0) << module;
    }

    // The bytes of a file, as the Windows-1251 ini keeps them.
    static void WriteBytes(const wxString& path, const std::string& bytes)
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.IsOpened()) << path;
        file.Write(bytes.data(), bytes.size());
    }
    static std::string ReadBytes(const wxString& path)
    {
        wxFFile file(path, "rb");
        std::string bytes(static_cast<size_t>(file.IsOpened() ? file.Length() : 0), '\0');
        if (!bytes.empty())
            file.Read(bytes.data(), bytes.size());
        return bytes;
    }

    // Starts the program with the arguments after its name and handles what its frame posted at the start
    // (the selection of the remembered device); null when the start ended the program.
    wxVectorFrame* Start(const std::vector<wxString>& args = {})
    {
        std::vector<wxString> all = {"wxLiveMeter"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const wxChar*> argv;
        for (const wxString& arg : all)
            argv.push_back(arg.wc_str());
        argv.push_back(nullptr);
        frame = start.Start(static_cast<int>(all.size()), argv.data());
        Pump();
        return frame;
    }

    // Closes the frame as the window manager does, lets it go and ends the program.
    void Close()
    {
        wxWeakRef<wxVectorFrame> closing(frame);
        frame->Close();
        WaitFor([&] { return !closing; });
        frame = nullptr;
        start.Finish();
    }

    // Handles the events pending now, and those they post.
    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
        {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
        }
        // What the acquisition thread logged reaches the log here, as it does at idle time.
        wxLog::FlushActive();
    }

    // Handles events until done (false after ms).
    static bool WaitFor(const std::function<bool()>& done, int ms = 20000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Pump();
            wxMilliSleep(5);
        }
        return true;
    }

    // A ribbon button's click.
    void Click(int id)
    {
        wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id);
        frame->ProcessWindowEvent(click);
    }
    // A unit tool's click: the toolbar flips the tool, then reports it.
    void ClickTool(int id)
    {
        auto* tools = FindControl<wxRibbonToolBar>(*frame);
        ASSERT_NE(tools, nullptr);
        tools->ToggleTool(id, !tools->GetToolState(id));
        wxRibbonToolBarEvent click(wxEVT_RIBBONTOOLBAR_CLICKED, id, tools);
        frame->ProcessWindowEvent(click);
    }
    // A device notice as the notifier posts it, with the device-interface path.
    void Notice(int id, const wxString& path)
    {
        auto* notice = new wxCommandEvent(wxEVT_MENU, id);
        notice->SetString(path);
        wxQueueEvent(frame, notice);
        Pump();
    }

    wxString Status() const { return frame->GetStatusBar()->GetStatusText(); }

    const wxString cwd = wxGetCwd();
    TempFolder root{"realtime"};
    wxString bin;
    LogCapture log;
    LiveMeterStart start;
    wxVectorFrame* frame = nullptr;
};

// The ini of a Simulator with two channels, and what more is given.
inline std::string SimulatorIni(const std::string& more = std::string())
{
    return "[Devices/Simulator]\nDll=dev_sim\nFreq1=25600\nLength=2048\n"
           "[Devices/Simulator/Chan1]\nChNum=0\nAVS=A\n[Devices/Simulator/Chan2]\nChNum=1\nAVS=A\n" +
           more;
}
