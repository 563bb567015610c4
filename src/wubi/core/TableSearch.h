#pragma once
// Binary search over a file of fixed-size records sorted by key, read in place:
// at most floor(log2 n) + 1 record reads, nothing kept between calls.
#include "platform/core/ReadOnlyFile.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

// Unsigned byte-by-byte order; a prefix sorts before the longer string.
int CompareKeys(std::string_view a, std::string_view b);
inline bool KeyLess(std::string_view a, std::string_view b) { return CompareKeys(a, b) < 0; }

// A whole table file: the records sorted by key, each key once, each record encoded.
// Throws ZobuError(duplicateMessage) when a key appears twice.
template <class Record, class KeyOf, class Encode>
std::string EncodeSortedTable(std::vector<Record> records, KeyOf keyOf, Encode encode, std::size_t recordSize,
                              const char* duplicateMessage)
{
    std::sort(records.begin(), records.end(),
              [&](const Record& a, const Record& b) { return KeyLess(keyOf(a), keyOf(b)); });
    std::string out;
    out.reserve(records.size() * recordSize);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0 && keyOf(records[i]) == keyOf(records[i - 1]))
            throw ZobuError(duplicateMessage);
        out += encode(records[i]);
    }
    return out;
}

// The largest record part a probe may read.
inline constexpr std::size_t kMaxProbeBytes = 256;

// Probes the records of one snapshot of the file by reading probeBytes (<= kMaxProbeBytes) from each record's start;
// recordKey turns those bytes into the record's key. Returns the 0-based number of the
// record whose key equals key, or nothing: not present, a short read, or a bad size.
template <class RecordKey>
std::optional<std::uint64_t> FindRecord(const ReadOnlyFile::Snapshot& file, std::size_t recordSize,
                                        std::size_t probeBytes, std::string_view key, RecordKey recordKey)
{
    if (recordSize == 0 || probeBytes == 0 || probeBytes > recordSize || probeBytes > kMaxProbeBytes)
        return std::nullopt;
    char buffer[kMaxProbeBytes];
    std::uint64_t low = 0;
    std::uint64_t high = file.Size() / recordSize;  // search [low, high)
    while (low < high) {
        const std::uint64_t mid = low + (high - low) / 2;
        if (file.ReadAt(mid * recordSize, {buffer, probeBytes}) != probeBytes)
            return std::nullopt;
        const int order = CompareKeys(key, recordKey(std::string_view(buffer, probeBytes)));
        if (order == 0)
            return mid;
        if (order > 0)
            low = mid + 1;
        else
            high = mid;
    }
    return std::nullopt;
}

} // namespace zobu
