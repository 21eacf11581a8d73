// Runs part of a user-interface test under a locale as the program sets it up at start: a wxLocale, which
// sets the C library's locale and the one wx's number controls and validators format with, without loading
// message catalogs. A locale the machine lacks fails the test (scripts/install-deps generates de_DE.UTF-8
// and ru_RU.UTF-8).
#pragma once

#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

class ScopedWxLocale
{
public:
    // name: "de_DE.UTF-8", "ru_RU.UTF-8"; "C" leaves the program's locale as it is.
    explicit ScopedWxLocale(const wxString& name)
    {
        if (name == "C")
        {
            m_active = true;
            return;
        }
        const wxLanguageInfo* language = wxLocale::FindLanguageInfo(name.BeforeFirst('.'));
        const wxLogNull quiet;
        m_locale = std::make_unique<wxLocale>();
        m_active = language && m_locale->Init(language->Language, 0);
        if (!m_active)
            ADD_FAILURE() << "The locale " << name
                          << " is not installed here (scripts/install-deps generates it)";
    }
    ScopedWxLocale(const ScopedWxLocale&) = delete;
    ScopedWxLocale& operator=(const ScopedWxLocale&) = delete;

    bool Active() const { return m_active; }

private:
    std::unique_ptr<wxLocale> m_locale;
    bool m_active = false;
};
