#pragma once
// CSV as spreadsheet programs read it: fields quoted when they hold a comma, a quote,
// a line break or leading or trailing space (quotes doubled inside), rows ended by
// CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

std::string CsvField(std::string_view text);

// Appends one row of fields.
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

} // namespace zobu
