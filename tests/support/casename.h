#pragma once

/// \file Test names made from the sentences that name the table cases.

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// A table case's name as a test's: "a held Enter starts one run" as "AHeldEnterStartsOneRun".
inline std::string testNameOf(std::string_view sentence)
{
    std::string name;
    bool upper = true;
    for (char c : sentence) {
        if (c == ' ') {
            upper = true;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
    }
    return name;
}

} // namespace testing_support
