#pragma once
// The chart of the 200 Wubi roots (data/wubi/roots.tsv) and the Wubi keys.
#include "wubi/core/WubiKeys.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zobu::mkdata {

inline constexpr int kRootCount = 200;

// KeyIndex 0..24 of a code letter, -1 for a letter that is no Wubi key.
int KeyIndexOf(char letter);

enum class RootKind { KeyName, Stroke, Char, Shape };

struct Root {
    char key = 0;       // lowercase key letter
    int number = 0;     // 1..12 within the key
    std::u32string name;
    RootKind kind = RootKind::Char;
    std::u32string drawnWith; // a character, or empty with handGlyph set
    std::string handGlyph;    // name of a hand-drawn glyph (UTF-8), else empty
    std::vector<char32_t> alsoWritten;

    int KeyIndex() const { return KeyIndexOf(key); }
    int Zone() const { return KeyIndex() / 5 + 1; }
    int Position() const { return KeyIndex() % 5 + 1; }
};

class RootChart {
public:
    std::vector<Root> roots; // key table order, then number
    const Root* ByName(std::u32string_view name) const;
    // The root a single component character stands for (its name or another spelling).
    const Root* ByComponent(char32_t c) const;
    int CountOnKey(int keyIndex) const;
    // The basic-stroke root of stroke letter g/h/t/y/n.
    const Root* StrokeRoot(char letter) const;

private:
    friend RootChart ReadRootChart(const std::filesystem::path&);
    std::map<std::u32string, size_t> byName_;
    std::map<char32_t, size_t> byComponent_;
};

// Reads and validates the chart: known keys, numbers 1..n without gaps, at most 12 a key,
// exactly 200 roots, unique names. Throws ZobuError naming the line at fault.
RootChart ReadRootChart(const std::filesystem::path& path);

} // namespace zobu::mkdata
