#pragma once
// The value of a line of a small settings file without the blanks around it.
#include <string_view>

namespace zobu {

// s without leading spaces and tabs, nor trailing spaces, tabs and a CR.
inline std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace zobu
