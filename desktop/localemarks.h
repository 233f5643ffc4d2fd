#pragma once

#include "platform/numbertext.h"

class QLocale;

namespace platform {

// The decimal and grouping marks of a Qt locale.
NumberMarks marksOf(const QLocale& locale);

} // namespace platform
