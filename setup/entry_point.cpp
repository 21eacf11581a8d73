// The export that the installer calls.

#include "setup/dbprecheck.h"

#include <dlfcn.h>

#include <string>

namespace
{
// The folder of this library, where the installation package puts the check's settings.
std::string ModuleFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || !info.dli_fname)
        return ".";
    const std::string path = info.dli_fname;
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}
} // namespace

// parent: the installer's X11 window, 0 for none; language 16 for Russian. 1: go on, 0: stop.
extern "C" int EntryPoint1_5(void* parent, int language)
{
    sPrecheckSetup setup;
    setup.password = ReadPrecheckPassword(ModuleFolder() + "/DbPrecheck.ini");
    const unsigned long window = reinterpret_cast<unsigned long>(parent);
    setup.prompt = [window](const std::string& title, const std::string& text)
    { return AskOnDesktop(window, title, text); };
    return RunPrecheck(setup, language);
}
