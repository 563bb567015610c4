#pragma once
// Derives the Wubi roots of characters: decompositions are expanded down to the roots of
// the chart, hand-written splits take precedence, and every result is checked against the
// character's full code, so only entries that spell the code are kept.
#include "CjkDecomp.h"
#include "RootChart.h"
#include "wubi/core/RootTable.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zobu::mkdata {

using RootSeq = std::vector<const Root*>;

// Hand-written splits: component -> alternatives, each a list of parts (root names or components).
using SplitTable = std::map<std::u32string, std::vector<std::vector<std::u32string>>>;
SplitTable ReadSplitTable(const std::filesystem::path& path);


class RootDeriver {
public:
    RootDeriver(const RootChart& chart, const CjkDecomp& decomp, const SplitTable& splits);

    // The references of character c whose full code is fullCode, or nothing when no
    // derivation spells that code.
    std::optional<RootRefs> Derive(char32_t c, const std::string& fullCode);

    // Candidate root sequences of a component, best first (at most a few).
    const std::vector<RootSeq>& Candidates(const std::u32string& component);

private:
    std::vector<RootSeq> Expand(const std::u32string& component);
    std::vector<RootSeq> Combine(const std::vector<std::u32string>& parts, bool tryReversed);
    static std::vector<RootSeq> SplitAround(const std::vector<RootSeq>& outer, const std::vector<RootSeq>& inner);
    void AddMergedStrokes(std::vector<RootSeq>& seqs) const;
    std::optional<RootRefs> DeriveRootCharacter(const Root& root, const std::string& fullCode) const;

    const RootChart& chart_;
    const CjkDecomp& decomp_;
    const SplitTable& splits_;
    std::unordered_map<std::u32string, std::vector<RootSeq>> memo_;
};

// The root a stroke character (U+31C0..U+31E3 and a few others) is coded as, or nullptr.
const Root* StrokeCharRoot(const RootChart& chart, char32_t c);

} // namespace zobu::mkdata
