#include "admin/core/FcitxProfile.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace zobu {

namespace {

// One section of the key file: its header line (empty before the first header) and the
// lines after it.
struct Section {
    std::string header;
    std::vector<std::string> lines;
};

std::vector<Section> Sections(std::string_view text)
{
    std::vector<Section> sections(1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            sections.push_back({line, {}});
        else
            sections.back().lines.push_back(line);
        start = end + 1;
    }
    return sections;
}

// A number of a header, up to the character after it.
bool Number(const char*& p, int& n)
{
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p || value < 0 || value > 1 << 20)
        return false;
    n = static_cast<int>(value);
    p = end;
    return true;
}

// "[Groups/<g>]" (item is -1) or "[Groups/<g>/Items/<i>]"; false for any other header.
bool GroupsHeader(const std::string& header, int& group, int& item)
{
    const std::string prefix = "[Groups/";
    if (header.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char* p = header.c_str() + prefix.size();
    if (!Number(p, group))
        return false;
    item = -1;
    if (std::string_view(p) == "]")
        return true;
    if (std::string_view(p).substr(0, 7) != "/Items/")
        return false;
    p += 7;
    return Number(p, item) && std::string_view(p) == "]";
}

bool HasValue(const Section& section, const std::string& key, std::string_view value)
{
    for (const std::string& line : section.lines)
        if (line.compare(0, key.size() + 1, key + "=") == 0 && std::string_view(line).substr(key.size() + 1) == value)
            return true;
    return false;
}

} // namespace

std::optional<std::string> FcitxProfileWithout(std::string_view profile, std::string_view id)
{
    std::vector<Section> sections = Sections(profile);
    std::map<int, bool> groupsHit;
    // Items are numbered in their order; a later item moves down by the removed ones before it.
    std::map<int, std::vector<std::pair<int, std::size_t>>> items; // group: (index, section)
    for (std::size_t s = 0; s < sections.size(); ++s) {
        int g = 0, i = 0;
        if (GroupsHeader(sections[s].header, g, i) && i >= 0)
            items[g].push_back({i, s});
    }
    std::vector<bool> drop(sections.size(), false);
    for (auto& [g, list] : items) {
        std::sort(list.begin(), list.end());
        int removed = 0;
        for (const auto& [i, s] : list) {
            if (HasValue(sections[s], "Name", id)) {
                drop[s] = true;
                ++removed;
                groupsHit[g] = true;
            } else if (removed > 0) {
                sections[s].header = "[Groups/" + std::to_string(g) + "/Items/" + std::to_string(i - removed) + "]";
            }
        }
    }
    if (groupsHit.empty())
        return std::nullopt;
    std::string text;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (drop[s])
            continue;
        int g = 0, i = 0;
        const bool hitGroup = GroupsHeader(sections[s].header, g, i) && i < 0 && groupsHit.count(g) > 0;
        if (!sections[s].header.empty())
            text += sections[s].header + "\n";
        for (const std::string& line : sections[s].lines)
            text += (hitGroup && line == "DefaultIM=" + std::string(id) ? "DefaultIM=" : line) + "\n";
    }
    // The text had no line end after its last line.
    if (!profile.empty() && profile.back() != '\n' && !text.empty())
        text.pop_back();
    return text;
}

} // namespace zobu
