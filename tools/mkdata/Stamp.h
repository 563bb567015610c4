#pragma once
// Incremental builds: a stage records a fingerprint of its inputs (and of the builder
// itself) beside its outputs and is skipped while the fingerprint and the outputs stay.
#include <filesystem>
#include <string>
#include <vector>

namespace zobu::mkdata {

// FNV-1a over the contents of the files, in order, and of the running program.
// Throws FileError when an input cannot be read.
std::string Fingerprint(const std::vector<std::filesystem::path>& inputs);

// True when stampFile holds fingerprint and every output exists.
bool IsUpToDate(const std::filesystem::path& stampFile, const std::string& fingerprint,
                const std::vector<std::filesystem::path>& outputs);

void WriteStamp(const std::filesystem::path& stampFile, const std::string& fingerprint);

// Writes bytes to path (through a temporary file, so a failed run leaves no half file).
// Throws FileError.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFileBytes(const std::filesystem::path& path);

} // namespace zobu::mkdata
