// The setup check that the installer runs before it installs anything: the database service, the
// administrator login and the ODBC driver, with a Yes/No question when one of them is missing.
#pragma once

#include "setup/login_probe.h"
#include "setup/service_check.h"

#include <functional>
#include <string>

// Shows the question; true when the user answered Yes.
using PrecheckPrompt = std::function<bool(const std::string& title, const std::string& text)>;

// The desktop's question box (zenity), attached to the installer's window when parent is an X11 window
// id; without a desktop the question goes to the terminal, and without one either the answer is No.
bool AskOnDesktop(unsigned long parent, const std::string& title, const std::string& text);

struct sPrecheckSetup
{
    // The administrator password supplied with the installation; empty: none configured.
    std::string password;
    sLoginTarget server;
    PrecheckRunner serviceManager = RunTool;
    PrecheckPrompt prompt = [](const std::string& title, const std::string& text)
    { return AskOnDesktop(0, title, text); };
    PrecheckLog log = LogToStandardError;
};

// 1: go on with the installation (every check passed, or the user answered Yes); 0: the user answered
// No. Language 16 selects the Russian texts.
int RunPrecheck(const sPrecheckSetup& setup, int language);

// The administrator password of the file DbPrecheck.ini that the installation package places beside the
// library (a line "password=..."); empty when the file or the line is missing.
std::string ReadPrecheckPassword(const std::string& path);
