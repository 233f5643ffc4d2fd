/// \file The decimal and group marks read from a QLocale.

#include "desktop/localemarks.h"

#include <QLocale>

namespace platform {

NumberMarks marksOf(const QLocale& locale)
{
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace platform
