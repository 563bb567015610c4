/*
 * Reads and writes whole files and decides whether a build stage can be skipped. A stage takes the
 * Fingerprint of its inputs, asks IsUpToDate, and calls WriteStamp once its outputs are written; a
 * stamp written earlier could vouch for outputs that a failed run never renewed.
 */
#include "Stamp.h"

#include "OutputFile.h"

#include "platform/core/Errors.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace zobu::mkdata {

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Records the final path, not the temporary one.
    NoteOutput(path);
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            throw FileError("cannot write " + tmp.string());
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec)
        throw FileError("cannot write " + path.string() + ": " + ec.message());
}

std::string Fingerprint(const std::vector<std::filesystem::path>& inputs)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& bytes) {
        for (unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
        // Mixing in the size marks where a file ends, so moving bytes from one input to the next
        // changes the sequence hashed.
        h = (h ^ bytes.size()) * 1099511628211ull;
    };
    for (const auto& p : inputs)
        mix(ReadFileBytes(p));
    mix(ReadFileBytes("/proc/self/exe"));
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool IsUpToDate(const std::filesystem::path& stampFile, const std::string& fingerprint,
                const std::vector<std::filesystem::path>& outputs)
{
    std::error_code ec;
    if (!std::filesystem::exists(stampFile, ec))
        return false;
    // Outputs are tested for existence only; an edited output still counts as current.
    for (const auto& o : outputs)
        if (!std::filesystem::exists(o, ec))
            return false;
    try {
        return ReadFileBytes(stampFile) == fingerprint;
    } catch (const FileError&) {
        // An unreadable stamp means building again, not failing.
        return false;
    }
}

void WriteStamp(const std::filesystem::path& stampFile, const std::string& fingerprint)
{
    std::filesystem::create_directories(stampFile.parent_path());
    WriteFileBytes(stampFile, fingerprint);
}

} // namespace zobu::mkdata
