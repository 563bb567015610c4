#pragma once
// Reading the line-based source files of the data set.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zobu::mkdata {

// Opens a text file for reading; throws FileError naming it when that fails.
std::ifstream OpenText(const std::filesystem::path& path);

// The entry lines of a Rime dictionary: the lines after its "..." header end, without
// empty and commented lines.
std::vector<std::string> RimeEntryLines(const std::filesystem::path& path);

// The tab-separated fields of a line.
std::vector<std::string> SplitTabs(const std::string& line);

} // namespace zobu::mkdata
