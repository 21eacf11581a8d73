// The numbered groups of a meta ("Labels", "Tags", "Streams"): read with bare numbers or with the list's
// prefix, written with bare numbers.
#pragma once

#include <wx/confbase.h>

#include <functional>

// Enters group and calls load once per numbered subgroup (entered) until a number is missing: subgroups
// "1", "2", ... when "1" exists, else prefix + "1", prefix + "2", ...; nothing when the group is absent. At
// most kMaxNumberedGroups subgroups are read, so that a hostile meta cannot hold the reader.
constexpr int kMaxNumberedGroups = 100000;
void ReadNumberedGroups(wxConfigBase* config, const wxString& group, const wxString& prefix,
                        const std::function<void()>& load);

// Enters group and calls save once per element in subgroups "1" to count (each entered); nothing for 0.
void WriteNumberedGroups(wxConfigBase* config, const wxString& group, size_t count,
                         const std::function<void(size_t)>& save);

// Enters a group for the time of a block: the group is left when the object goes.
class wxConfigGroupScope
{
public:
    wxConfigGroupScope(wxConfigBase* config, const wxString& group) : m_config(config)
    {
        m_config->SetPath(group);
    }
    ~wxConfigGroupScope() { m_config->SetPath(".."); }
    wxConfigGroupScope(const wxConfigGroupScope&) = delete;
    wxConfigGroupScope& operator=(const wxConfigGroupScope&) = delete;

private:
    wxConfigBase* m_config;
};
