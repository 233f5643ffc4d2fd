#pragma once

/// \file The decimal and group marks of a Qt locale, as the cores' number text takes them.

#include "platform/numbertext.h"

class QLocale;

namespace platform {

// The decimal and grouping marks of a Qt locale.
NumberMarks marksOf(const QLocale& locale);

} // namespace platform
