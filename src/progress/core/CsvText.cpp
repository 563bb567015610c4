#include "progress/core/CsvText.h"

#include <array>

namespace zobu {

namespace {

// Blanks a reader may trim from the ends of a field it reads without quotes: ASCII
// space and tab, the no-break space, the full-width space, and U+FEFF, which a reader
// also takes for a byte-order mark.
constexpr std::array<std::string_view, 5> kBlanks{" ", "\t", "\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF"};

bool EndsInBlank(std::string_view text)
{
    for (std::string_view blank : kBlanks)
        if (text.starts_with(blank) || text.ends_with(blank))
            return true;
    return false;
}

} // namespace

std::string CsvField(std::string_view text)
{
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos || EndsInBlank(text);
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

} // namespace zobu
