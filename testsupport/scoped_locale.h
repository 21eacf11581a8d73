// Runs part of a test under a named C library locale (de_DE.UTF-8, ru_RU.UTF-8), as the program runs under
// the user's. A locale the machine lacks fails the test, so a test meant for a decimal comma never passes in
// the C locale by mistake (scripts/install-deps generates the locales the tests name).
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name, int category = LC_ALL) : m_category(category)
    {
        const char* current = std::setlocale(category, nullptr);
        m_previous = current ? current : "C";
        m_active = std::setlocale(category, name) != nullptr;
        if (!m_active)
            ADD_FAILURE() << "The locale " << name
                          << " is not installed here (scripts/install-deps generates it)";
    }
    ~ScopedLocale() { std::setlocale(m_category, m_previous.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool Active() const { return m_active; }

private:
    int m_category;
    std::string m_previous;
    bool m_active = false;
};
