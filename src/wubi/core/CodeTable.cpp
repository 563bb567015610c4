/*
 * Packs words and codes into fixed-size records and finds a record again by its key.
 * EncodeCodeTable passes EncodeCodeRecord to EncodeSortedTable, and LookupCode's binary search
 * depends on the resulting order. CodeRecordKey recovers the key from raw bytes, so no length is
 * stored.
 */
#include "wubi/core/CodeTable.h"

#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "wubi/core/TableSearch.h"

#include <algorithm>
#include <cctype>

namespace zobu {
namespace {

bool IsDoubleByteText(std::string_view text)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if (!IsLeadByte(lead) || trail < 0x40 || trail == 0x7F || trail == 0xFF)
            return false;
    }
    return true;
}

bool IsLetterCode(std::string_view code)
{
    return !code.empty() && code.size() <= kCodeFieldSize &&
           std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

} // namespace

std::string_view CodeRecordKey(std::string_view record)
{
    std::size_t i = 0;
    // A space or a code letter is no lead byte, so the run ends at the padding or, after a full
    // word field, at byte 16.
    while (i < record.size() && IsLeadByte(static_cast<unsigned char>(record[i])))
        i += 2;
    // A lead byte at the very end pushes i one past the record: three bytes with leads at 0 and 2
    // give i = 4, cut to 3.
    return record.substr(0, std::min(i, record.size()));
}

std::string EncodeCodeRecord(const CodeRecord& record)
{
    if (record.word.size() > kWordFieldSize || !IsDoubleByteText(record.word))
        throw ZobuError("A code table word is 1 to 8 double-byte characters");
    if (!IsLetterCode(record.code))
        throw ZobuError("A code table code is 1 to 4 letters");
    // Starting from spaces pads both fields: a two-character word fills bytes 0..3 and leaves
    // 4..15 blank.
    std::string out(kCodeRecordSize, ' ');
    out.replace(0, record.word.size(), record.word);
    out.replace(kWordFieldSize, record.code.size(), record.code);
    return out;
}

std::string EncodeCodeTable(std::vector<CodeRecord> records)
{
    return EncodeSortedTable(
        std::move(records), [](const CodeRecord& r) -> const std::string& { return r.word; }, EncodeCodeRecord,
        kCodeRecordSize, "A word appears twice in the code table");
}

std::string LookupCode(const ReadOnlyFile& table, std::string_view key, int recordSize)
{
    if (key.empty() || recordSize <= 0)
        return {};
    const auto size = static_cast<std::size_t>(recordSize);
    // Search and read share this snapshot, so the index is used on the view it came from.
    const auto now = table.Now();
    const auto found = FindRecord(now, size, size, key, CodeRecordKey);
    if (!found)
        return {};
    std::string record(size, '\0');
    if (now.ReadAt(*found * size, record) != size)
        return {};
    return record;
}

} // namespace zobu
