// The code table and the decomposition table read as any bytes: a lookup never reads
// outside the file, only ever returns a record with the key asked for, and on a table
// that is sorted with unique keys finds exactly what a scan finds.
#include "FuzzSupport.h"

#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/CodeTable.h"
#include "wubi/core/RootTable.h"
#include "wubi/core/TableSearch.h"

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
