// Another running instance of a program for the single-instance checks: the test program itself run again
// as a child that holds a named single-instance lock until the object goes. A test program that uses it
// defines the child's test once:
//     TEST(InstanceHolder, DISABLED_HoldsTheLock) { HoldInstanceLock(); }
#pragma once

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

class OtherInstance
{
public:
    // The child takes the lock of name in the home folder of the environment it inherits.
    explicit OtherInstance(const wxString& name)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back("KESTRON_HOLD_INSTANCE=" + name.utf8_string());
        env.push_back("KESTRON_HOLD_READY=" + m_ready.utf8_string());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe";
        std::string filter = "--gtest_filter=InstanceHolder.DISABLED_HoldsTheLock";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
        if (posix_spawn(&m_pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
            m_pid = 0;
        for (int i = 0; m_pid && i < 200 && !wxFileExists(m_ready); ++i)
            wxMilliSleep(50);
    }
    ~OtherInstance()
    {
        wxRemoveFile(m_ready);
        if (m_pid)
            waitpid(m_pid, nullptr, 0);
    }
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    bool IsRunning() const { return m_pid && wxFileExists(m_ready); }

private:
    const TempFolder m_folder{"kestron-instance"};
    const wxString m_ready{m_folder.File("ready")};
    pid_t m_pid = 0;
};

// The child's part: holds the lock named by its parent until the parent removes the ready file.
inline void HoldInstanceLock()
{
    const char* name = std::getenv("KESTRON_HOLD_INSTANCE");
    const char* ready = std::getenv("KESTRON_HOLD_READY");
    ASSERT_TRUE(name && ready);
    wxSingleInstanceChecker checker;
    ASSERT_TRUE(checker.Create(wxString::FromUTF8(name)));
    ASSERT_FALSE(checker.IsAnotherRunning());
    wxFile().Create(wxString::FromUTF8(ready));
    for (int i = 0; i < 600 && wxFileExists(wxString::FromUTF8(ready)); ++i)
        wxMilliSleep(50);
}
