// The code table and the decomposition table read as any bytes: a lookup never reads
// outside the file, only ever returns a record with the key asked for, and on a table
// that is sorted with unique keys finds exactly what a scan finds. The fewest keys of a
// text made of the table's keys cut the text whole, add up, and on a sorted table
// equal those of a plain search over every cut.
#include "FuzzSupport.h"

#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/FewestKeys.h"
#include "wubi/core/RootTable.h"
#include "wubi/core/TableSearch.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace zobu;

namespace {

template <class KeyOf>
bool SortedAndUnique(std::size_t count, KeyOf keyOf)
{
    for (std::size_t i = 1; i < count; ++i)
        if (CompareKeys(keyOf(i - 1), keyOf(i)) >= 0)
            return false;
    return true;
}

// Keys worth asking for: every record's key (a sample of them in a long table), each
// with its last byte moved up and down, and the empty key.
template <class KeyOf>
std::vector<std::string> Queries(std::size_t count, KeyOf keyOf)
{
    std::vector<std::string> out{""};
    const std::size_t step = count / 64 + 1;
    for (std::size_t i = 0; i < count; i += step) {
        std::string key(keyOf(i));
        out.push_back(key);
        if (!key.empty()) {
            ++key.back();
            out.push_back(key);
            key.back() = static_cast<char>(key.back() - 2);
            out.push_back(key);
        }
    }
    return out;
}

// The fewest keys of text by trying every cut with LookupCode.
int PlainFewestKeys(const ReadOnlyFile& table, const std::vector<std::string>& characters)
{
    const std::size_t n = characters.size();
    std::vector<int> best(n + 1, 0);
    for (std::size_t i = n; i-- > 0;) {
        std::string key;
        int cheapest = -1;
        for (std::size_t k = i; k < n && k < i + kLongestWord && characters[k].size() == 2; ++k) {
            key += characters[k];
            const std::string found = LookupCode(table, key);
            std::string code;
            for (std::size_t c = kWordFieldSize; c < found.size() && found[c] != ' '; ++c)
                code += found[c];
            if (!code.empty()) {
                const int keys = KeysForCode(code) + best[k + 1];
                cheapest = cheapest < 0 ? keys : std::min(cheapest, keys);
            }
        }
        best[i] = cheapest < 0 ? 1 + best[i + 1] : cheapest;
    }
    return best[0];
}

void CheckFewestKeys(const ReadOnlyFile& table, const std::vector<std::string>& keys, bool sorted)
{
    std::string text;
    for (const std::string& key : keys)
        text += key;
    const KeyPlan plan = FewestKeys(table, text);
    std::string joined;
    int keysSum = 0, characters = 0;
    for (const KeyStep& step : plan.steps) {
        joined += step.text;
        keysSum += step.keys;
        characters += step.characters;
    }
    FUZZ_CHECK(joined == text);
    FUZZ_CHECK(keysSum == plan.keys);
    FUZZ_CHECK(characters == plan.characters);
    if (!sorted)
        return;
    std::vector<std::string> split;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t w = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        split.push_back(text.substr(i, w));
        i += w;
    }
    FUZZ_CHECK(static_cast<int>(split.size()) == plan.characters);
    FUZZ_CHECK(PlainFewestKeys(table, split) == plan.keys);
}

void CheckCodeTable(std::string_view bytes)
{
    const ReadOnlyFile table(fuzz::WriteInput("ZOBU.FSW", bytes));
    const std::size_t count = bytes.size() / kCodeRecordSize;
    auto record = [&](std::size_t i) { return bytes.substr(i * kCodeRecordSize, kCodeRecordSize); };
    auto keyOf = [&](std::size_t i) { return CodeRecordKey(record(i)); };
    const bool sorted = SortedAndUnique(count, keyOf);
    for (const std::string& key : Queries(count, keyOf)) {
        const std::string found = LookupCode(table, key);
        bool inScan = false;
        for (std::size_t i = 0; i < count && !inScan; ++i)
            inScan = !key.empty() && keyOf(i) == key;
        if (!found.empty()) {
            FUZZ_CHECK(found.size() == kCodeRecordSize);
            FUZZ_CHECK(CodeRecordKey(found) == key);
            FUZZ_CHECK(inScan);
        }
        if (sorted)
            FUZZ_CHECK(inScan == !found.empty());
    }
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count && keys.size() < 32; i += count / 32 + 1)
        keys.emplace_back(keyOf(i));
    CheckFewestKeys(table, keys, sorted);
}

void CheckRootTable(std::string_view bytes)
{
    const ReadOnlyFile table(fuzz::WriteInput("ZOBU.CFT", bytes));
    const std::size_t count = bytes.size() / kRootRecordSize;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) {
        std::string key(bytes.substr(i * kRootRecordSize, 2));
        for (char& c : key)
            c = static_cast<char>(c ^ kTableMask);
        keys.push_back(key);
    }
    auto keyOf = [&](std::size_t i) -> std::string_view { return keys[i]; };
    const bool sorted = SortedAndUnique(count, keyOf);
    for (const std::string& key : Queries(count, keyOf)) {
        const std::optional<RootRefs> found = LookupRoots(table, key);
        std::optional<std::size_t> scan;
        for (std::size_t i = 0; i < count && !scan; ++i)
            if (keys[i] == key)
                scan = i;
        if (found) {
            FUZZ_CHECK(scan.has_value());
            for (const RootRef& ref : *found)
                FUZZ_CHECK(ref.zone >= 0 && ref.zone <= 5 && ref.position >= 0 && ref.position <= 5 && ref.root >= 0
                           && ref.root <= 12);
        }
        if (sorted) {
            FUZZ_CHECK(scan.has_value() == found.has_value());
            if (found) {
                const auto raw = reinterpret_cast<const std::uint8_t*>(bytes.data() + *scan * kRootRecordSize + 2);
                for (std::size_t r = 0; r < 4; ++r)
                    FUZZ_CHECK((*found)[r] == DecodeRootRef(raw[2 * r], raw[2 * r + 1]));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    CheckCodeTable(bytes);
    CheckRootTable(bytes);
    return 0;
}
