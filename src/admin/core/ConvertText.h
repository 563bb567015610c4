#pragma once
// Conversion of a user's text file into a practice text: decode it (ANSI/GBK, UTF-16 of
// either byte order, UTF-8), keep only what the practice may hold, write GBK bytes.
//   Chinese filter: double-byte GBK characters only.
//   English filter: printable ASCII (space to "~") only.
// Every character dropped adds one to the dropped count (a byte of a broken or unsupported
// UTF-8 sequence counts on its own).
#include "admin/core/TextEncoding.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace zobu {

// What the report panel shows while a conversion runs. Every member may be empty.
struct TConvertReport {
    // While the file is read through once to tell UTF-8 from ANSI (without byte-order mark)
    // and whether it is text, at least every 50 ms: the form lets pending events run. An
    // interrupt confirmed here ends the conversion with the target untouched.
    std::function<void()> Checking;
    // Once, before the first character: the encoding, the source size (the bar's maximum)
    // and the read position the conversion starts at.
    std::function<void(TEncoding encoding, std::uint64_t size, std::uint64_t position)> Started;
    // The dropped count: 0 at the start, then whenever it has grown.
    std::function<void(std::uint64_t dropped)> DroppedChanged;
    // The read position, at least every 50 ms of work; the form moves the bar and lets
    // pending events run (the interrupt buttons clear keepConverting there).
    std::function<void(std::uint64_t position)> Advanced;
    // Asked when keepConverting has been cleared: true (Yes) ends the conversion. Without
    // it, a cleared keepConverting ends the conversion at once.
    std::function<bool()> ConfirmInterrupt;
};

enum class TConvertResult {
    Converted,
    Failed,  // unreadable, too small, target not writable, interrupted
    NotText, // the source is not a text file (TextCensus); target untouched
};

// Converts source into target, replacing target's content. keepConverting is set at the
// start; when it is found clear after a step, ConfirmInterrupt decides: Yes ends with
// Failed and what was converted so far left in target, No sets it again and goes on.
// Failed also when the source cannot be read or holds 3 bytes or fewer, or the target
// cannot be created or is the source itself (in those cases target is left untouched),
// and when reading the source or writing the target fails (target keeps its old text).
// NotText, before the target is touched, when the source is no text file.
// The target is replaced in one step: a reader, or a run cut short, finds either the
// old text or the new one; with KeepOld an interrupted conversion leaves the old text too.
// The target is never written through a symbolic link.
enum class TOnInterrupt { KeepConverted, KeepOld };
TConvertResult ConvertText(const std::filesystem::path& source, const std::filesystem::path& target, bool english,
                           bool& keepConverting, const TConvertReport& report = {},
                           TOnInterrupt onInterrupt = TOnInterrupt::KeepConverted);

} // namespace zobu
