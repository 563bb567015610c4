#pragma once
// Writing generated files: a file is rewritten only when its bytes change, so a
// second run leaves every time stamp alone.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zobu::mkdata {

// Writes bytes to path unless the file already holds exactly these bytes.
// Creates missing folders. Throws FileError when the file cannot be written.
void WriteIfChanged(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file; throws FileError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Every file written (or found up to date) by this run is noted, so that the data set
// can list its own files.
void NoteOutput(const std::filesystem::path& path);
const std::vector<std::filesystem::path>& NotedOutputs();

// Writes the installation's manifest: the noted files inside installDir, the names the
// build places there beside them (placed, relative to installDir) and the manifest itself.
void WriteManifest(const std::filesystem::path& installDir, const std::vector<std::string>& placed);

} // namespace zobu::mkdata
