/*
 * Tests the full codes in the table against the shape each root's kind calls for. Roots of kind
 * Shape and names longer than one character are passed over, and the remaining ones are looked up
 * and matched by kind. The stroke table decides how long a single-root code must be, while its
 * stroke order only leads to notes.
 */
#include "RootChartCheck.h"

#include "Utf8.h"

namespace zobu::mkdata {

namespace {

bool IsStrokeLetter(char c) { return c == 'g' || c == 'h' || c == 't' || c == 'y' || c == 'n'; }

// The code of a single-root character from its stroke sequence.
std::string StrokeCode(char key, const std::string& s)
{
    // Fewer than two strokes give no code. With key q, strokes "gh" give "qgh" and "ghty" give
    // "qghy".
    if (s.size() < 2)
        return {};
    return s.size() == 2 ? std::string{key, s[0], s[1]} : std::string{key, s[0], s[1], s.back()};
}

} // namespace

RootChartCheck CheckRootChart(const RootChart& chart, const WubiDict& dict, const StrokeDict& strokes)
{
    RootChartCheck check;
    for (const Root& r : chart.roots) {
        if (r.kind == RootKind::Shape || r.name.size() != 1)
            continue;
        auto it = dict.chars.find(r.name[0]);
        if (it == dict.chars.end()) {
            ++check.notInTable;
            continue;
        }
        ++check.checked;
        const std::string& code = it->second.full;
        const std::string name = EncodeUtf8(r.name);
        std::string expected;
        bool ok = false;
        switch (r.kind) {
        case RootKind::KeyName:
            expected = std::string(4, r.key);
            ok = code == expected;
            break;
        case RootKind::Stroke:
            expected = std::string(2, r.key) + "ll";
            ok = code == expected;
            break;
        default: {
            auto s = strokes.find(r.name[0]);
            const size_t n = s == strokes.end() ? 0 : s->second.size();
            expected = std::string(1, r.key) + (n == 2 ? "SS" : "SSS");
            // n strokes call for n + 1 letters, capped at four: two strokes need three letters,
            // five need four. With no strokes known, n is 0 and the length test is just the
            // minimum of three.
            ok = code.size() >= 3 && code[0] == r.key && (n == 0 || code.size() == std::min<size_t>(n + 1, 4));
            for (size_t i = 1; i < code.size(); ++i)
                ok = ok && IsStrokeLetter(code[i]);
            // A differing stroke order is noted without clearing ok, so it does not count as a
            // failure.
            if (ok && n && StrokeCode(r.key, s->second) != code)
                check.orderNotes.push_back(name + " " + code + " (stroke table " + StrokeCode(r.key, s->second) + ")");
        }
        }
        if (!ok)
            check.failures.push_back(name + " coded " + code + ", expected " + expected);
    }
    return check;
}

} // namespace zobu::mkdata
