/*
 * Opens text files and cuts them into lines and fields for the dictionary readers.
 */
#include "TextFiles.h"

#include "platform/core/Errors.h"

#include <sstream>

namespace zobu::mkdata {

std::ifstream OpenText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw FileError("cannot read " + path.string());
    return in;
}

std::vector<std::string> RimeEntryLines(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    std::vector<std::string> lines;
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        // The header ends at a line that is exactly "..."; that line is not returned, and a file
        // without one yields an empty list.
        if (!body)
            body = line == "...";
        else if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string field;
    // Empty fields in the middle are kept, but an empty one after a final tab is not: "a", tab,
    // tab, "b" gives three fields, while "a", tab gives one.
    while (std::getline(in, field, '\t'))
        out.push_back(field);
    return out;
}

} // namespace zobu::mkdata
