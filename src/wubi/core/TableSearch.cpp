/*
 * Defines the one key order that both sorting and searching a table depend on.
 */
#include "wubi/core/TableSearch.h"

#include <algorithm>
#include <cstring>

namespace zobu {

int CompareKeys(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    // An empty view may hold a null pointer, which memcmp must not receive.
    if (n > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), n); c != 0)
            return c < 0 ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace zobu
