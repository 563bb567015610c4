#include "wubi/core/FewestKeys.h"

#include "platform/core/Cp936.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/TableSearch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

namespace zobu {
namespace {

// Byte offsets where each character of text starts, and the end.
std::vector<size_t> CharacterStarts(std::string_view text)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    starts.push_back(text.size());
    return starts;
}

bool IsDoubleByte(std::string_view character)
{
    return character.size() == 2;
}

// Rows A1..A9 of the code page hold punctuation and symbols, typed with one key or
// from a symbol list, never with a Wubi code.
bool IsSymbol(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    return lead >= 0xA1 && lead <= 0xA9;
}

// Searches of the table for the entries that start at one place of the text: the
// records of one key and the keys it begins are neighbours in the sorted table, so
// each longer key is found by galloping on from the last.
class EntrySearch {
public:
    explicit EntrySearch(const ReadOnlyFile& table) : file_(table.Now()), count_(file_.Size() / kCodeRecordSize) {}

    // The first record from `from` on whose key is not less than key; Count() when none.
    std::uint64_t LowerBound(std::uint64_t from, std::string_view key) const
    {
        std::uint64_t low = from, high = from, step = 1;
        if (from == 0) {
            high = count_;
        } else {
            while (high < count_ && Less(high, key)) {
                low = high + 1;
                high = low + step;
                step *= 2;
            }
            high = std::min(high, count_);
        }
        while (low < high) {
            const std::uint64_t mid = low + (high - low) / 2;
            if (Less(mid, key))
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }

    std::uint64_t Count() const { return count_; }

    // Record n into record; false when it cannot be read whole.
    bool Read(std::uint64_t n, char (&record)[kCodeRecordSize]) const
    {
        return file_.ReadAt(n * kCodeRecordSize, record) == kCodeRecordSize;
    }

private:
    // An unreadable record counts as past every key.
    bool Less(std::uint64_t n, std::string_view key) const
    {
        char record[kCodeRecordSize];
        return Read(n, record) && CompareKeys(CodeRecordKey({record, kCodeRecordSize}), key) < 0;
    }

    ReadOnlyFile::Snapshot file_;
    std::uint64_t count_;
};

// The code of a record: its letters before the padding.
std::string CodeOf(const char (&record)[kCodeRecordSize])
{
    std::string code;
    for (int i = kWordFieldSize; i < kCodeRecordSize && record[i] != ' '; ++i)
        code += record[i];
    return code;
}

struct Best {
    int keys = INT_MAX;
    int steps = 0;
    int length = 1;  // characters of the first step
    std::string code;
};

} // namespace

int KeysForCode(std::string_view code)
{
    const int n = static_cast<int>(code.size());
    return n + (n < kAutoCommitLength ? 1 : 0);
}

KeyPlan FewestKeys(const ReadOnlyFile& table, std::string_view text)
{
    const EntrySearch search(table);
    std::unordered_map<std::uint16_t, std::uint64_t> firstPlaces;
    const std::vector<size_t> starts = CharacterStarts(text);
    const size_t count = starts.size() - 1;
    // best[i]: the cheapest way through the characters from i to the end.
    std::vector<Best> best(count + 1);
    best[count] = {0, 0, 0, {}};
    for (size_t i = count; i-- > 0;) {
        const std::string_view first = text.substr(starts[i], starts[i + 1] - starts[i]);
        Best& b = best[i];
        b = {};
        // Only runs of double-byte characters are table keys.
        std::uint64_t from = 0;
        for (size_t n = 1; n <= kLongestWord && i + n <= count; ++n) {
            const std::string_view last = text.substr(starts[i + n - 1], starts[i + n] - starts[i + n - 1]);
            if (!IsDoubleByte(first) || !IsDoubleByte(last))
                break;
            const std::string_view key = text.substr(starts[i], starts[i + n] - starts[i]);
            if (n == 1) {
                // A text repeats its characters: each one's place is searched once.
                const auto unit = static_cast<std::uint16_t>(static_cast<unsigned char>(key[0]) << 8
                                                             | static_cast<unsigned char>(key[1]));
                auto [place, added] = firstPlaces.try_emplace(unit, 0);
                if (added)
                    place->second = search.LowerBound(0, key);
                from = place->second;
            } else {
                from = search.LowerBound(from, key);
            }
            char record[kCodeRecordSize];
            if (from >= search.Count() || !search.Read(from, record))
                break;
            const std::string_view found = CodeRecordKey({record, kCodeRecordSize});
            if (found.substr(0, key.size()) != key)
                break;  // no entry begins with these characters
            if (found != key)
                continue;
            const std::string code = CodeOf(record);
            if (code.empty())
                continue;
            const int keys = KeysForCode(code) + best[i + n].keys;
            const int steps = 1 + best[i + n].steps;
            const bool cheaper = keys < b.keys || (keys == b.keys && steps < b.steps)
                                 || (keys == b.keys && steps == b.steps && static_cast<int>(n) > b.length);
            if (cheaper)
                b = {keys, steps, static_cast<int>(n), code};
        }
        // A character no entry starts with is typed with one key.
        if (b.code.empty())
            b = {1 + best[i + 1].keys, 1 + best[i + 1].steps, 1, {}};
    }
    KeyPlan plan;
    plan.characters = static_cast<int>(count);
    plan.keys = best[0].keys;
    for (size_t i = 0; i < count;) {
        const Best& b = best[i];
        const size_t n = static_cast<size_t>(b.length);
        KeyStep step{std::string(text.substr(starts[i], starts[i + n] - starts[i])), b.code,
                     b.code.empty() ? 1 : KeysForCode(b.code), static_cast<int>(n)};
        if (b.code.empty() && IsDoubleByte(step.text) && !IsSymbol(step.text))
            ++plan.uncoded;
        plan.steps.push_back(std::move(step));
        i += n;
    }
    return plan;
}

} // namespace zobu
