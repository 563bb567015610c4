/*
 * Reads and writes whole files as raw bytes and keeps one process-wide list of output paths.
 * WriteIfChanged adds to that list before it decides whether to write, and WriteManifest turns the
 * list into relative names, so the manifest must come after the other outputs.
 */
#include "OutputFile.h"

#include "admin/core/InstallManifest.h"
#include "platform/core/Errors.h"

#include <fstream>
#include <iterator>

namespace zobu::mkdata {

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

std::vector<std::filesystem::path>& Noted()
{
    static std::vector<std::filesystem::path> noted;
    return noted;
}

} // namespace

void NoteOutput(const std::filesystem::path& path)
{
    Noted().push_back(path);
}

const std::vector<std::filesystem::path>& NotedOutputs()
{
    return Noted();
}

void WriteManifest(const std::filesystem::path& installDir, const std::vector<std::string>& placed)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::weakly_canonical(installDir);
    std::vector<std::string> names = placed;
    // Added by hand, because WriteIfChanged notes the manifest only after its text has been built.
    names.push_back(kManifestName);
    for (const fs::path& noted : NotedOutputs()) {
        // Both paths are made canonical so that links and different spellings compare equal. A
        // file outside the folder yields a path starting with "..", such as ../theme/x.png, and is
        // left out.
        const fs::path relative = fs::weakly_canonical(noted).lexically_relative(base);
        if (!relative.empty() && *relative.begin() != "..")
            names.push_back(relative.generic_string());
    }
    WriteIfChanged(installDir / kManifestName, ManifestText(std::move(names)));
}

void WriteIfChanged(const std::filesystem::path& path, std::string_view bytes)
{
    NoteOutput(path);
    std::error_code ec;
    // The size test spares reading a file that must differ; an error in either query counts as a
    // mismatch.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) == bytes.size()
        && ReadWholeFile(path) == bytes)
        return;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    // Writing beside the target and renaming keeps the old file whole if the write fails. The
    // inner block closes the stream before the rename.
    const std::filesystem::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw FileError("cannot write " + path.string());
    }
    std::filesystem::rename(partial, path);
}

} // namespace zobu::mkdata
