#include "admin/core/ConvertText.h"

#include "admin/core/TextCensus.h"
#include "admin/core/TextDecoders.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UniqueFd.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace zobu {
namespace {

// Bytes read per step. A step takes well under a millisecond, so the report panel moves
// and the interrupt is seen far more often than every 50 ms, without a call per character.
constexpr std::size_t BlockSize = 64 * 1024;
// Room for the unfinished character carried from one block to the next.
constexpr std::size_t CarryRoom = 4;

// The report callbacks and the interrupt flag of one conversion.
struct Session {
    bool& keepConverting;
    const TConvertReport& report;

    // After a step: true when the user has asked to stop and confirms it.
    bool Interrupted()
    {
        if (keepConverting)
            return false;
        if (!report.ConfirmInterrupt || report.ConfirmInterrupt())
            return true;
        keepConverting = true;
        return false;
    }
};

enum class Scan { Text, NotText, Failed };

// Reads the source once from the end of its byte-order mark: a file without one is taken
// as UTF-8 when all of it is well-formed UTF-8 with some non-ASCII byte, else as ANSI; and
// the census in that encoding tells whether it is text. Failed when it cannot be read or
// the user stops.
Scan ScanSource(int fd, std::uint64_t size, TEncodingMark& mark, Session& session)
{
    const bool unmarked = mark.Encoding == TEncoding::Ansi;
    TextCensus census(mark.Encoding), asUtf8(TEncoding::Utf8);
    Utf8Checker checker;
    std::vector<unsigned char> buffer(BlockSize);
    std::uint64_t offset = mark.Start;
    while (offset < size) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (got < 0)
            return Scan::Failed;
        if (got == 0)
            break;
        const auto n = static_cast<std::size_t>(got);
        census.Feed(buffer.data(), n);
        if (unmarked && checker.StillValid()) {
            checker.Feed(buffer.data(), n);
            asUtf8.Feed(buffer.data(), n);
        }
        offset += n;
        if (session.report.Checking)
            session.report.Checking();
        if (session.Interrupted())
            return Scan::Failed;
    }
    census.Finish();
    asUtf8.Finish();
    if (unmarked && checker.IsUtf8Text()) {
        mark.Encoding = TEncoding::Utf8;
        return asUtf8.LooksLikeText() ? Scan::Text : Scan::NotText;
    }
    return census.LooksLikeText() ? Scan::Text : Scan::NotText;
}

// Source and target as opened for one conversion.
struct Files {
    UniqueFd source;
    // The new content goes to a file beside the target that replaces it at the end, so
    // that the target holds either its old text or a whole converted one.
    std::optional<AtomicWriter> target;
    std::uint64_t size = 0;
    TEncodingMark mark{TEncoding::Ansi, 0};
};

enum class Open { Ready, Failed, NotText };

// Opens the source, finds its encoding, checks that it is text and creates the target;
// anything but Ready leaves the target untouched.
Open OpenFiles(const std::filesystem::path& source, const std::filesystem::path& target, Files& files,
               Session& session)
{
    try {
        files.source = OpenRegularFile(source);
    } catch (const FileError&) {
        return Open::Failed;
    }
    struct stat sourceStat {};
    if (::fstat(files.source.Get(), &sourceStat) != 0)
        return Open::Failed;
    files.size = static_cast<std::uint64_t>(sourceStat.st_size);
    if (files.size <= 3)
        return Open::Failed;

    char head[3];
    if (::pread(files.source.Get(), head, sizeof head, 0) != static_cast<ssize_t>(sizeof head))
        return Open::Failed;
    files.mark = DetectByteOrderMark(std::string_view(head, sizeof head));
    switch (ScanSource(files.source.Get(), files.size, files.mark, session)) {
    case Scan::Failed:
        return Open::Failed;
    case Scan::NotText:
        return Open::NotText;
    case Scan::Text:
        break;
    }

    // Emptying the target when it is the source (under any name) would destroy the text.
    struct stat targetStat {};
    if (::stat(target.c_str(), &targetStat) == 0 && targetStat.st_dev == sourceStat.st_dev
        && targetStat.st_ino == sourceStat.st_ino)
        return Open::Failed;
    try {
        files.target.emplace(target);
    } catch (const FileError&) {
        return Open::Failed;
    }
    return ::lseek(files.source.Get(), static_cast<off_t>(files.mark.Start), SEEK_SET) >= 0 ? Open::Ready
                                                                                              : Open::Failed;
}

template <bool English>
struct Decoders {
    using Filter = TextFilter<English>;
    using Decode = std::size_t (*)(const unsigned char*, std::size_t, bool, Filter&);

    static Decode For(TEncoding encoding)
    {
        switch (encoding) {
        case TEncoding::Utf16Le:
            return &DecodeUtf16<false, Filter>;
        case TEncoding::Utf16Be:
            return &DecodeUtf16<true, Filter>;
        case TEncoding::Utf8:
            return &DecodeUtf8<Filter>;
        case TEncoding::Ansi:
            break;
        }
        return &DecodeAnsi<Filter>;
    }
};

enum class Outcome { Done, Interrupted, Failed };

template <bool English>
Outcome Run(Files& files, Session& session)
{
    const TConvertReport& report = session.report;
    using Filter = TextFilter<English>;
    const auto decode = Decoders<English>::For(files.mark.Encoding);
    Filter filter(Cp936UnitTable());
    std::vector<unsigned char> in(BlockSize + CarryRoom);
    std::vector<char> out(BlockSize + CarryRoom); // a character never takes more bytes out than in

    std::uint64_t position = files.mark.Start;
    std::uint64_t shownDropped = 0;
    std::size_t carry = 0;
    bool last = false;
    while (!last) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize, files.size - position));
        const long long got = ReadFull(files.source.Get(), in.data() + carry, want);
        if (got < 0)
            return Outcome::Failed;
        last = static_cast<std::size_t>(got) < want || position + static_cast<std::uint64_t>(got) >= files.size;
        position += static_cast<std::uint64_t>(got);
        const std::size_t available = carry + static_cast<std::size_t>(got);

        filter.Begin(out.data());
        const std::size_t used = decode(in.data(), available, last, filter);
        if (!WriteFull(files.target->Fd(), out.data(), filter.Written()))
            return Outcome::Failed;
        carry = available - used;
        std::memmove(in.data(), in.data() + used, carry);

        if (filter.Dropped() != shownDropped) {
            shownDropped = filter.Dropped();
            if (report.DroppedChanged)
                report.DroppedChanged(shownDropped);
        }
        if (report.Advanced)
            report.Advanced(position - carry);
        if (session.Interrupted())
            return Outcome::Interrupted;
    }
    return Outcome::Done;
}

} // namespace

TConvertResult ConvertText(const std::filesystem::path& source, const std::filesystem::path& target, bool english,
                           bool& keepConverting, const TConvertReport& report, TOnInterrupt onInterrupt)
{
    Files files;
    Session session{keepConverting, report};
    keepConverting = true;
    switch (OpenFiles(source, target, files, session)) {
    case Open::Failed:
        return TConvertResult::Failed;
    case Open::NotText:
        return TConvertResult::NotText;
    case Open::Ready:
        break;
    }
    if (report.Started)
        report.Started(files.mark.Encoding, files.size, files.mark.Start);
    if (report.DroppedChanged)
        report.DroppedChanged(0);
    // An interrupted conversion keeps what it has converted; a failed one leaves the old text.
    const Outcome outcome = english ? Run<true>(files, session) : Run<false>(files, session);
    if (outcome == Outcome::Failed
        || (outcome == Outcome::Interrupted && onInterrupt == TOnInterrupt::KeepOld)
        || files.target->Commit() != 0)
        return TConvertResult::Failed;
    return outcome == Outcome::Done ? TConvertResult::Converted : TConvertResult::Failed;
}

} // namespace zobu
