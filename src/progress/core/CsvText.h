#pragma once
// CSV as spreadsheet programs read it: fields quoted when they hold a comma, a quote,
// a line break, or begin or end with a blank a reader might trim (a space, a tab, a
// full-width space, U+FEFF), quotes doubled inside; rows ended by CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

std::string CsvField(std::string_view text);

// Appends one row of fields.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

} // namespace zobu
