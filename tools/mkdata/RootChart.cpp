/*
 * Loads the root chart from a tab-separated file and answers lookups by name, component and key.
 * ReadRootChart parses each line with ParseRoot, checks it against the root before it and records
 * its index in the lookup maps; the finished chart is returned only if it is complete. Lookups of
 * a root give a pointer into roots, or null when nothing matches, so the pointer holds only while
 * that vector is unchanged.
 */
#include "RootChart.h"

#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"

#include <fstream>
#include <sstream>

namespace zobu::mkdata {

// Gives the position in WubiKeys, or -1 for a zero character or one not in the table.
// ReadRootChart relies on neighbouring keys having neighbouring positions.
int KeyIndexOf(char letter)
{
    const size_t i = letter ? WubiKeys.find(letter) : std::string_view::npos;
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

const Root* RootChart::ByName(std::u32string_view name) const
{
    auto it = byName_.find(std::u32string(name));
    return it == byName_.end() ? nullptr : &roots[it->second];
}

const Root* RootChart::ByComponent(char32_t c) const
{
    auto it = byComponent_.find(c);
    return it == byComponent_.end() ? nullptr : &roots[it->second];
}

int RootChart::CountOnKey(int keyIndex) const
{
    int n = 0;
    for (const Root& r : roots)
        n += r.KeyIndex() == keyIndex;
    return n;
}

const Root* RootChart::StrokeRoot(char letter) const
{
    for (const Root& r : roots)
        if (r.kind == RootKind::Stroke && r.key == letter)
            return &r;
    return nullptr;
}

namespace {

RootKind ParseKind(const std::string& s)
{
    if (s == "key") return RootKind::KeyName;
    if (s == "stroke") return RootKind::Stroke;
    if (s == "char") return RootKind::Char;
    if (s == "shape") return RootKind::Shape;
    throw ZobuError("unknown root kind " + s);
}

Root ParseRoot(const std::vector<std::string>& f)
{
    if (f.size() < 5 || f[0].size() != 1)
        throw ZobuError("expected key, number, name, kind, drawing");
    Root r;
    r.key = static_cast<char>(std::tolower(static_cast<unsigned char>(f[0][0])));
    if (KeyIndexOf(r.key) < 0)
        throw ZobuError("unknown key " + f[0]);
    r.number = std::stoi(f[1]);
    r.name = DecodeUtf8(f[2]);
    r.kind = ParseKind(f[3]);
    // The field is either "hand:" and a glyph name or exactly one character. A bare "hand:" leaves
    // both members empty and is rejected by the check below.
    if (f[4].rfind("hand:", 0) == 0)
        r.handGlyph = f[4].substr(5);
    else
        r.drawnWith = DecodeUtf8(f[4]);
    if (r.name.empty() || (r.handGlyph.empty() && r.drawnWith.size() != 1))
        throw ZobuError("a root needs a name and one drawing character");
    if (f.size() > 5)
        for (char32_t c : DecodeUtf8(f[5]))
            if (c != U' ')
                r.alsoWritten.push_back(c);
    return r;
}

} // namespace

RootChart ReadRootChart(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    RootChart chart;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = path.filename().string() + ":" + std::to_string(lineNo) + ": ";
        Root r;
        // Catching std::exception also covers a failed number conversion, so that error names the
        // file and line too.
        try {
            r = ParseRoot(SplitTabs(line));
        } catch (const std::exception& e) {
            throw ZobuError(where + e.what());
        }
        // Numbers start at 1 on each key and rise by one: after number 3 the same key must
        // continue with 4, and a new key with 1.
        const int expected = chart.roots.empty() || chart.roots.back().key != r.key
            ? 1 : chart.roots.back().number + 1;
        if (r.number != expected || r.number > kMaxRootsPerKey)
            throw ZobuError(where + "root number out of order or above 12");
        // Each new key must be the direct successor of the last, so none can be skipped or come
        // back later. Together with the first and last key checked at the end, this proves that
        // all 25 are present.
        if (!chart.roots.empty() && chart.roots.back().key != r.key
            && KeyIndexOf(r.key) != chart.roots.back().KeyIndex() + 1)
            throw ZobuError(where + "keys must follow the key table order");
        // The current size is the index this root gets from push_back below. Indexes stay right
        // when the vector grows, where pointers would not.
        if (!chart.byName_.emplace(r.name, chart.roots.size()).second)
            throw ZobuError(where + "duplicate root name");
        if (r.name.size() == 1)
            chart.byComponent_.emplace(r.name[0], chart.roots.size());
        // Unlike a repeated name, a repeated component is no error: emplace keeps the earlier
        // entry, so the first root in the file wins.
        for (char32_t c : r.alsoWritten)
            chart.byComponent_.emplace(c, chart.roots.size());
        chart.roots.push_back(std::move(r));
    }
    // The count is tested first, so front() and back() are not reached on an empty chart.
    if (static_cast<int>(chart.roots.size()) != kRootCount || chart.roots.front().key != WubiKeys[0]
        || chart.roots.back().key != WubiKeys[24])
        throw ZobuError(path.filename().string() + ": the chart must list 200 roots over all 25 keys, found "
                        + std::to_string(chart.roots.size()));
    return chart;
}

} // namespace zobu::mkdata
