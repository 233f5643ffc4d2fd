#pragma once

/// \file The process locale and Qt's default locale set together for a scope, as a desktop under
/// that locale has them.

#include "support/processlocale.h"

#include <QLocale>
#include <QString>

namespace testing_support {

// Sets the process locale and Qt's default locale to the same name for a
// scope, as a desktop under that locale has them, and restores both.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name) : process_(name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return process_.active(); }

private:
    ScopedProcessLocale process_;
    QLocale saved_;
};

} // namespace testing_support
