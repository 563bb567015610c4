#pragma once
// Reads CSV the way a spreadsheet program does (RFC 4180), trimming the blanks of the
// fields that come without quotes as lenient readers do.
#include <string>
#include <vector>

namespace csvreader {

using Rows = std::vector<std::vector<std::string>>;

// Blanks a lenient reader trims from the ends of an unquoted field: space, tab,
// full-width space, U+FEFF.
inline std::string Trimmed(std::string field)
{
    for (bool again = true; again;) {
        again = false;
        for (const std::string blank : {" ", "\t", "\xE3\x80\x80", "\xEF\xBB\xBF"}) {
            while (field.starts_with(blank))
                field.erase(0, blank.size()), again = true;
            while (field.ends_with(blank))
                field.erase(field.size() - blank.size()), again = true;
        }
    }
    return field;
}

inline Rows ParseCsv(const std::string& text)
{
    Rows rows(1);
    std::string field;
    bool quoted = false, wasQuoted = false;
    auto endField = [&] {
        rows.back().push_back(wasQuoted ? field : Trimmed(field));
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            endField();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    rows.pop_back(); // after the last CR LF
    return rows;
}

} // namespace csvreader
