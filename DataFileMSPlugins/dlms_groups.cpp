/*
 * Walks numbered subgroups and runs a callback inside each, so callbacks can use plain relative
 * keys. Scope objects step back out on each exit, including early returns.
 */
#include "DataFileMSPlugins/dlms_groups.h"

void ReadNumberedGroups(wxConfigBase* config, const wxString& group, const wxString& prefix,
                        const std::function<void()>& load)
{
    if (!config->HasGroup(group))
        return;
    const wxConfigGroupScope inGroup(config, group);
    wxString namePrefix;
    // The naming style is chosen once, from the first element: "1" wins over "Tag1", and the
    // styles are not mixed afterwards.
    if (!config->HasGroup("1"))
    {
        if (!config->HasGroup(prefix + "1"))
            return;
        namePrefix = prefix;
    }
    for (int n = 1; n <= kMaxNumberedGroups; ++n)
    {
        const wxString name = namePrefix + wxString::Format("%d", n);
        // A gap ends the list: with 1, 2 and 4 present, 4 is not read.
        if (!config->HasGroup(name))
            break;
        const wxConfigGroupScope inElement(config, name);
        load();
    }
}

void WriteNumberedGroups(wxConfigBase* config, const wxString& group, size_t count,
                         const std::function<void(size_t)>& save)
{
    if (count == 0)
        return;
    const wxConfigGroupScope inGroup(config, group);
    for (size_t i = 0; i < count; ++i)
    {
        const wxConfigGroupScope inElement(config, wxString::Format("%zu", i + 1));
        save(i);
    }
}
