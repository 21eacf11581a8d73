/*
 * Parses a hot key text into accelerator entries for one command: the key as written, then for
 * Shift with a listed key a second entry with its shifted character.
 */
#include "RotorNode/vectors/hotkeys.h"

namespace
{
// Keys and their shifted characters on the US keyboard.
constexpr char kPlain[] = "1234567890-=[]\\;',./`";
// Paired with kPlain by index, so both must change together: index 12 is "[" there and "{" here.
constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
} // namespace

std::vector<wxAcceleratorEntry> HotKeyEntries(const wxString& text, int id)
{
    std::vector<wxAcceleratorEntry> entries;
    wxAcceleratorEntry entry;
    if (text.empty() || !entry.FromString(text) || entry.GetKeyCode() == 0)
        return entries;
    entries.emplace_back(entry.GetFlags(), entry.GetKeyCode(), id);
    if ((entry.GetFlags() & wxACCEL_SHIFT) && entry.GetKeyCode() < 128)
    {
        for (size_t i = 0; kPlain[i] != 0; ++i)
        {
            if (kPlain[i] == entry.GetKeyCode())
                entries.emplace_back(entry.GetFlags(), kShifted[i], id);
        }
    }
    return entries;
}
