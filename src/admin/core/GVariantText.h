#pragma once
// String arrays in GVariant's text format, the one gsettings prints and reads:
// ['a.desktop', "it's.desktop", 'x\'y.desktop'] or @as [].
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

// The strings of a printed string array (UTF-8); nothing when the text is not one.
std::optional<std::vector<std::string>> ParseGVariantStrings(std::string_view text);
// The text of a string array that the GVariant parser reads back as items.
std::string PrintGVariantStrings(const std::vector<std::string>& items);

} // namespace zobu
