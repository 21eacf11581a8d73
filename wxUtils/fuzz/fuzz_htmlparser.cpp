// The report template engine on any template: as a whole report and as the body of a block, with tables
// that nest and a group whose row names itself, and two files to include from the current folder.

#include "wxUtils/htmlmaps.h"
#include "wxUtils/htmlparser.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace
{
wxHTMLMaps g_maps;
char g_folder[] = "/tmp/fuzz_htmlparser.XXXXXX";

void RemoveFolder()
{
    unlink("a");
    unlink("b");
    rmdir(g_folder);
}

size_t Render(const std::uint8_t* data, std::size_t size, bool asBlock, std::string* text)
{
    wxMemoryInputStream input(data, size);
    wxMemoryOutputStream output;
    wxHTMLParser parser;
    parser.SetInput(&input);
    if (asBlock)
        parser.Parse(output, g_maps, wxString("g"), 0);
    else
        parser.Parse(output, g_maps);
    if (text != nullptr)
    {
        text->assign(output.GetLength(), '\0');
        output.CopyTo(text->data(), text->size());
    }
    return output.GetLength();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    wxLog::EnableLogging(false);
    if (mkdtemp(g_folder) == nullptr || chdir(g_folder) != 0)
        abort();
    atexit(RemoveFolder);
    std::ofstream("a") << "<$(A)$(a)$(INCLUDE b)>";
    std::ofstream("b") << "$(IF a=a1)[$(INCLUDE a)]$(ELSE)$(BEGIN $sub)$(a)$(END)$(ENDIF)";
    g_maps.SetValue("A", "1");
    // Two rows at most: blocks nested over a group repeat their body rows to the power of the depth.
    for (const char* a : {"a0", "a1"})
        g_maps.AddListValue("g", "a", a);
    for (const char* sub : {"g", "h"})
        g_maps.AddListValue("g", "sub", sub);
    g_maps.AddListValue("h", "a", "h0");
    g_maps.AddListValue("h", "sub", "h");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Text without a macro is copied byte for byte.
    const bool plain = size < 2 || !memmem(data, size, "$(", 2);
    std::string text;
    Render(data, size, false, plain ? &text : nullptr);
    if (plain && (text.size() != size || std::memcmp(text.data(), data, size) != 0))
        __builtin_trap();
    Render(data, size, true, nullptr);
    return 0;
}
