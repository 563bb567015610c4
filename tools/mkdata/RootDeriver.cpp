/*
 * Turns a character and its full code into root references by generating candidate root sequences
 * and keeping the first that spells the code. Derive treats characters that are themselves roots
 * directly and sends the rest to Candidates, which caches what Expand produces. Expand recurses
 * through Combine and SplitAround back into Candidates until the parts resolve to chart roots. The
 * chart, decompositions and splits are held by reference and must outlive the deriver, and the
 * sequences point at roots owned by the chart.
 */
#include "RootDeriver.h"

#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace zobu::mkdata {

namespace {

// These caps on sequences per component and roots per sequence keep the cross products bounded:
// three parts with 12 candidates each would otherwise give 1728 sequences.
constexpr size_t kMaxCandidates = 12;
constexpr size_t kMaxRoots = 24;

// Decomposition types whose parts can be written in the other order (surrounds, overlays).
bool OrderIsLoose(const std::string& type)
{
    return type[0] == 's' || type[0] == 'w' || type == "lock" || type == "d" || type == "built";
}

// Number of copies a repetition type stands for when the data lists its part just once; other
// types count as one.
int RepeatCount(const std::string& type)
{
    if (type == "ra" || type == "rd")
        return 2;
    if (type.rfind("r3", 0) == 0)
        return 3;
    if (type == "r4sq")
        return 4;
    return 1;
}

// Accepts the first three positions of a zone: index 7 passes because 7 % 5 is 2, index 8 does
// not. The -1 of a letter that is no key is refused before the remainder is looked at.
bool IsIdentLetter(char c)
{
    const int k = KeyIndexOf(c);
    return k >= 0 && k % 5 < 3;
}

RootRef RefOf(const Root& r) { return {r.Zone(), r.Position(), r.number}; }

} // namespace

// The listed characters get their letter first, and the rest of the range falls to n in the
// default branch. A stroke of another class therefore needs its own case.
const Root* StrokeCharRoot(const RootChart& chart, char32_t c)
{
    char letter = 0;
    switch (c) {
    case U'\u31C0': case U'\u31D0': letter = 'g'; break;
    case U'\u31D1': case U'\u31DA': case U'\u4E85': letter = 'h'; break;
    case U'\u31D2': case U'\u31D3': letter = 't'; break;
    case U'\u31D4': case U'\u31DD': case U'\u31CF': case U'\u4E40': letter = 'y'; break;
    case U'\u2E84': letter = 'n'; break;
    default:
        if (c >= 0x31C0 && c <= 0x31E3)
            letter = 'n';
    }
    return letter ? chart.StrokeRoot(letter) : nullptr;
}

// A component may stand on several lines; each adds one alternative, and file order is kept
// because Expand tries them in that order.
SplitTable ReadSplitTable(const std::filesystem::path& path)
{
    std::ifstream in = OpenText(path);
    SplitTable table;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        std::vector<std::u32string> parts;
        std::istringstream words(line.substr(tab + 1));
        std::string w;
        while (words >> w)
            parts.push_back(DecodeUtf8(w));
        if (!parts.empty())
            table[DecodeUtf8(line.substr(0, tab))].push_back(std::move(parts));
    }
    return table;
}

RootDeriver::RootDeriver(const RootChart& chart, const CjkDecomp& decomp, const SplitTable& splits)
    : chart_(chart), decomp_(decomp), splits_(splits)
{
}

// The returned reference stays valid while later calls add entries, since unordered_map does not
// move its elements on a rehash. Expand relies on this when it passes two results to SplitAround.
const std::vector<RootSeq>& RootDeriver::Candidates(const std::u32string& component)
{
    auto it = memo_.find(component);
    if (it != memo_.end())
        return it->second;
    memo_[component]; // an empty entry while expanding ends cycles in the data
    std::vector<RootSeq> result = Expand(component);
    return memo_[component] = std::move(result);
}

std::vector<RootSeq> RootDeriver::Expand(const std::u32string& component)
{
    if (const Root* r = chart_.ByName(component))
        return {{r}};
    // A split entry is final: the decomposition is not consulted even if no alternative resolves.
    // Duplicates are dropped so that the cap is spent on distinct sequences.
    if (auto s = splits_.find(component); s != splits_.end()) {
        std::vector<RootSeq> out;
        for (const auto& parts : s->second)
            for (RootSeq& seq : Combine(parts, false))
                if (out.size() < kMaxCandidates && std::find(out.begin(), out.end(), seq) == out.end())
                    out.push_back(std::move(seq));
        return out;
    }
    if (component.size() == 1) {
        if (const Root* r = chart_.ByComponent(component[0]))
            return {{r}};
        if (const Root* r = StrokeCharRoot(chart_, component[0]))
            return {{r}};
    }
    auto d = decomp_.find(component);
    if (d == decomp_.end() || d->second.parts.empty())
        return {};
    std::vector<std::u32string> parts = d->second.parts;
    // A repetition with one listed part is written out here, so type "r3" with part A becomes A,
    // A, A before combining.
    const int repeat = parts.size() == 1 ? RepeatCount(d->second.type) : 1;
    for (int i = 1; i < repeat; ++i)
        parts.push_back(parts.front());
    // "split" also begins with s and would count as loosely ordered, so its two-part form is
    // picked out first and interleaved instead.
    std::vector<RootSeq> out = d->second.type == "split" && parts.size() == 2
        ? SplitAround(Candidates(parts[0]), Candidates(parts[1]))
        : Combine(parts, parts.size() == 2 && OrderIsLoose(d->second.type));
    AddMergedStrokes(out);
    return out;
}

// "split(A,B)": B is written inside A, after A's first root.
std::vector<RootSeq> RootDeriver::SplitAround(const std::vector<RootSeq>& outer, const std::vector<RootSeq>& inner)
{
    std::vector<RootSeq> out;
    for (const RootSeq& o : outer)
        for (const RootSeq& i : inner) {
            if (o.empty() || out.size() >= kMaxCandidates)
                break;
            // Outer roots A1 A2 around inner roots B1 B2 give A1 B1 B2 A2.
            RootSeq seq{o.front()};
            seq.insert(seq.end(), i.begin(), i.end());
            seq.insert(seq.end(), o.begin() + 1, o.end());
            out.push_back(std::move(seq));
        }
    return out;
}

// Strokes the data lists one by one that Wubi takes as one root: two or three vertical
// strokes side by side, two dots. Added as further candidates after the originals.
void RootDeriver::AddMergedStrokes(std::vector<RootSeq>& seqs) const
{
    const Root* vertical = chart_.StrokeRoot('h');
    const Root* dot = chart_.StrokeRoot('y');
    const Root* two = chart_.ByName(U"两竖");
    const Root* three = chart_.ByName(U"三竖");
    const Root* dots = chart_.ByName(U"冫");
    // The count is taken before anything is appended, so merged sequences are not themselves
    // merged again.
    const size_t n = seqs.size();
    for (size_t s = 0; s < n && seqs.size() < kMaxCandidates; ++s) {
        RootSeq merged;
        const RootSeq& seq = seqs[s];
        for (size_t i = 0; i < seq.size(); ++i) {
            // Three verticals are tested before two, so a run of four becomes the triple root and
            // one vertical, not two pairs.
            if (seq[i] == vertical && i + 2 < seq.size() && seq[i + 1] == vertical && seq[i + 2] == vertical && three) {
                merged.push_back(three);
                i += 2;
            } else if (seq[i] == vertical && i + 1 < seq.size() && seq[i + 1] == vertical && two) {
                merged.push_back(two);
                ++i;
            } else if (seq[i] == dot && i + 1 < seq.size() && seq[i + 1] == dot && dots) {
                merged.push_back(dots);
                ++i;
            } else {
                merged.push_back(seq[i]);
            }
        }
        // seq refers into seqs and may dangle once push_back reallocates, so it must not be used
        // after this point.
        if (merged != seq && std::find(seqs.begin(), seqs.end(), merged) == seqs.end())
            seqs.push_back(std::move(merged));
    }
}

// Builds the cross product of the parts' candidates: parts with 2 and 3 candidates give 6
// sequences, within the caps. A part without candidates empties the list, so one unresolved part
// discards the whole combination.
std::vector<RootSeq> RootDeriver::Combine(const std::vector<std::u32string>& parts, bool tryReversed)
{
    auto product = [this](const std::vector<std::u32string>& order) {
        std::vector<RootSeq> acc{RootSeq{}};
        for (const std::u32string& part : order) {
            const std::vector<RootSeq>& options = Candidates(part);
            std::vector<RootSeq> next;
            for (const RootSeq& head : acc)
                for (const RootSeq& tail : options) {
                    if (next.size() >= kMaxCandidates || head.size() + tail.size() > kMaxRoots)
                        break;
                    RootSeq seq = head;
                    seq.insert(seq.end(), tail.begin(), tail.end());
                    next.push_back(std::move(seq));
                }
            acc = std::move(next);
            if (acc.empty())
                break;
        }
        return acc;
    };
    std::vector<RootSeq> out = product(parts);
    // Reversed sequences go behind those in written order, so Derive tries the written order
    // first.
    if (tryReversed) {
        std::vector<std::u32string> reversed(parts.rbegin(), parts.rend());
        for (RootSeq& seq : product(reversed))
            if (out.size() < kMaxCandidates && std::find(out.begin(), out.end(), seq) == out.end())
                out.push_back(std::move(seq));
    }
    return out;
}

// Relies on Derive having limited the code to four letters, since refs is filled by code position.
// For a single-root character the first slot is the root itself and each later letter must name a
// basic stroke.
std::optional<RootRefs> RootDeriver::DeriveRootCharacter(const Root& root, const std::string& code) const
{
    RootRefs refs{};
    switch (root.kind) {
    case RootKind::KeyName:
        if (code != std::string(4, root.key))
            return std::nullopt;
        refs.fill(RefOf(root));
        return refs;
    case RootKind::Stroke:
        if (code != std::string(2, root.key) + "ll")
            return std::nullopt;
        refs[0] = refs[1] = RefOf(root);
        return refs;
    default:
        break;
    }
    if (code.size() < 3 || code[0] != root.key)
        return std::nullopt;
    refs[0] = RefOf(root);
    for (size_t i = 1; i < code.size(); ++i) {
        const Root* stroke = chart_.StrokeRoot(code[i]);
        if (!stroke)
            return std::nullopt;
        refs[i] = RefOf(*stroke);
    }
    return refs;
}

std::optional<RootRefs> RootDeriver::Derive(char32_t c, const std::string& code)
{
    if (code.empty() || code.size() > 4)
        return std::nullopt;
    if (const Root* r = chart_.ByName(std::u32string(1, c)); r && r->kind != RootKind::Shape)
        return DeriveRootCharacter(*r, code);
    for (const RootSeq& seq : Candidates(std::u32string(1, c))) {
        const size_t k = seq.size();
        RootSeq coded;
        // Four or more roots are coded by the first three and the last, so five roots use indexes
        // 0, 1, 2 and 4. Shorter sequences need one identification letter after their roots, so
        // three roots call for a four-letter code.
        if (k >= 4) {
            coded = {seq[0], seq[1], seq[2], seq[k - 1]};
            if (code.size() != 4)
                continue;
        } else {
            if (k < 2 || code.size() != k + 1 || !IsIdentLetter(code[k]))
                continue;
            coded = seq;
        }
        bool match = true;
        for (size_t i = 0; i < coded.size() && match; ++i)
            match = coded[i]->key == code[i];
        if (!match)
            continue;
        RootRefs refs{};
        for (size_t i = 0; i < coded.size(); ++i)
            refs[i] = RefOf(*coded[i]);
        if (coded.size() < 4) {
            // Index 7 becomes zone 2, position 3. The number 0 sets an identification letter apart
            // from chart roots, which are numbered from 1.
            const int ident = KeyIndexOf(code[coded.size()]);
            refs[coded.size()] = {ident / 5 + 1, ident % 5 + 1, 0};
        }
        return refs;
    }
    return std::nullopt;
}

} // namespace zobu::mkdata
