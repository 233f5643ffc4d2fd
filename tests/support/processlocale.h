#pragma once

/// \file The C library's locale of the whole process set for a scope, without Qt.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testing_support {

// Sets the C library's locale of the whole process (LC_ALL) for a scope and
// restores the one before. Qt-free, for the core tests. A locale that is not
// installed is a test failure, not a silent fallback to "C": the suite is meant
// to run under every locale it names.
class ScopedProcessLocale
{
public:
    explicit ScopedProcessLocale(const char* name)
    {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            saved_ = current;
        active_ = std::setlocale(LC_ALL, name) != nullptr;
        if (!active_)
            ADD_FAILURE() << "locale " << name << " is not installed; generate it, e.g. with\n"
                          << "  localedef -i " << std::string(name).substr(0, std::string(name).find('.'))
                          << " -f UTF-8 " << name;
    }
    ~ScopedProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

    bool active() const { return active_; }

private:
    std::string saved_ = "C";
    bool active_ = false;
};

} // namespace testing_support
