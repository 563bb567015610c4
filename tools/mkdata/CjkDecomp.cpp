/*
 * Reads a decomposition table one line at a time into a map from character or component to its
 * node. ReadCjkDecomp strips the JavaScript wrapper, ParseLine takes the line apart, and lines
 * that do not parse are passed over.
 */
#include "CjkDecomp.h"

#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"

#include <fstream>

namespace zobu::mkdata {

namespace {

bool ParseLine(const std::string& line, std::u32string& id, DecompNode& node)
{
    const size_t colon = line.find(':');
    // Without a colon the search starts at 0 only to keep the call valid; the test below rejects
    // such a line.
    const size_t open = line.find('(', colon == std::string::npos ? 0 : colon);
    const size_t close = line.rfind(')');
    if (colon == std::string::npos || colon == 0 || open == std::string::npos || close == std::string::npos
        || close < open)
        return false;
    id = DecodeUtf8(line.substr(0, colon));
    std::string type = line.substr(colon + 1, open - colon - 1);
    // A type such as "a/m" is cut to "a"; one without a slash stays whole.
    node.type = type.substr(0, type.find('/'));
    node.parts.clear();
    std::string inner = line.substr(open + 1, close - open - 1);
    size_t start = 0;
    // An empty list gives a node without parts, and empty pieces, as after a trailing comma, are
    // dropped.
    while (start <= inner.size() && !inner.empty()) {
        const size_t comma = inner.find(',', start);
        const std::string part = inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty())
            node.parts.push_back(DecodeUtf8(part));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !node.type.empty();
}

} // namespace

CjkDecomp ReadCjkDecomp(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    CjkDecomp table;
    std::string line;
    while (std::getline(in, line)) {
        // On the line with "exports" the data starts after the backtick; on another line with a
        // backtick it ends there.
        const size_t tick = line.find('`');
        if (tick != std::string::npos)
            line = line.substr(line.find("exports") != std::string::npos ? tick + 1 : 0,
                               line.find("exports") != std::string::npos ? std::string::npos : tick);
        std::u32string id;
        DecompNode node;
        // When an ID occurs again, the later line replaces the earlier one.
        if (ParseLine(line, id, node))
            table[id] = std::move(node);
    }
    if (table.empty())
        throw FileError("no decompositions in " + path.string());
    return table;
}

} // namespace zobu::mkdata
