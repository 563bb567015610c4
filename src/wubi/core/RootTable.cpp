/*
 * Encodes decomposition records and looks them up again by character. Only the character bytes are
 * masked, and the table is sorted by their unmasked values, so LookupRoots unmasks each probed key
 * before comparing.
 */
#include "wubi/core/RootTable.h"

#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "wubi/core/TableSearch.h"
#include "wubi/core/WubiKeys.h"

#include <algorithm>

namespace zobu {
namespace {

bool InRange(const RootRef& r)
{
    return r.zone >= 0 && r.zone <= 5 && r.position >= 0 && r.position <= 5 && r.root >= 0 &&
           r.root <= kMaxRootsPerKey;
}

// XOR with the same mask undoes itself, so EncodeRootRecord uses this to mask as well.
std::string Unmask(std::string_view bytes)
{
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kTableMask);
    return out;
}

} // namespace

RootRef DecodeRootRef(std::uint8_t a, std::uint8_t b)
{
    // The signed shift makes a high half of 8 or more negative, which InRange rejects. A = 0x23, B
    // = 0x05 gives zone 2, position 3, root 5; A = 0x93 gives zone -7 and so an empty reference.
    RootRef r{static_cast<std::int8_t>(a) >> 4, a & 0x0F, b & 0x0F};
    return InRange(r) ? r : RootRef{};
}

std::string EncodeRootRecord(const RootRecord& record)
{
    const auto& ch = record.character;
    if (ch.size() != 2 || !IsLeadByte(static_cast<unsigned char>(ch[0])) ||
        static_cast<unsigned char>(ch[1]) < 0x40)
        throw ZobuError("A decomposition record holds one double-byte character");
    std::string out = Unmask(ch);
    for (const RootRef& r : record.roots) {
        if (!InRange(r))
            throw ZobuError("A root reference lies outside zone 0..5, position 0..5, root 0..12");
        out += static_cast<char>(r.zone << 4 | r.position);
        out += static_cast<char>(r.root);
    }
    return out;
}

std::string EncodeRootTable(std::vector<RootRecord> records)
{
    return EncodeSortedTable(
        std::move(records), [](const RootRecord& r) -> const std::string& { return r.character; },
        EncodeRootRecord, kRootRecordSize, "A character appears twice in the decomposition table");
}

std::optional<RootRefs> LookupRoots(const ReadOnlyFile& table, std::string_view character)
{
    // Declared outside the lambda because the returned view points into it and must outlast the
    // call.
    std::string unmasked;
    // Search and final read use one snapshot, so the record number found fits the data read.
    const auto now = table.Now();
    const auto found = FindRecord(now, kRootRecordSize, 2, character, [&unmasked](std::string_view raw) {
        unmasked = Unmask(raw);
        return std::string_view(unmasked);
    });
    if (!found)
        return std::nullopt;
    char refs[8];
    // Skips the two character bytes: record 7 has its references at byte 72.
    if (now.ReadAt(*found * kRootRecordSize + 2, refs) != sizeof refs)
        return std::nullopt;
    RootRefs out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = DecodeRootRef(static_cast<std::uint8_t>(refs[2 * i]), static_cast<std::uint8_t>(refs[2 * i + 1]));
    return out;
}

} // namespace zobu
