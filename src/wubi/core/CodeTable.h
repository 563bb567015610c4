#pragma once
// ZOBU.FSW, the Wubi code table: 20-byte records with no header, sorted by key.
//   bytes 0..15  the character or word: 1 to 8 double-byte characters, padded with spaces
//   bytes 16..19 its Wubi code: 1 to 4 ASCII letters, padded with spaces
// A record's key is its leading run of double-byte characters (the whole word field
// when that is full). Keys are unique and sorted under CompareKeys.
#include "platform/core/ReadOnlyFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kCodeRecordSize = 20;
inline constexpr int kWordFieldSize = 16;
inline constexpr int kCodeFieldSize = 4;

struct CodeRecord {
    std::string word;  // code page 936 bytes
    std::string code;  // ASCII letters
};

// The key of the bytes of a record: bytes from the start while each is a lead byte
// (0x81..0xFE) starting a character or the byte after such a lead byte.
std::string_view CodeRecordKey(std::string_view record);

// The 20 bytes of a record. Throws ZobuError unless word is 1 to 8 double-byte characters
// and code 1 to 4 ASCII letters.
std::string EncodeCodeRecord(const CodeRecord& record);

// A whole table: the records sorted by key. Throws ZobuError for a bad record or a key
// that appears twice.
std::string EncodeCodeTable(std::vector<CodeRecord> records);

// The whole record (recordSize bytes, padding included) whose key equals key, found by
// binary search on the file; an empty text when there is none. The key is compared as
// given, so a key holding a single-byte character never matches.
std::string LookupCode(const ReadOnlyFile& table, std::string_view key, int recordSize = kCodeRecordSize);

} // namespace zobu
