#pragma once
// Writing generated files: a file is rewritten only when its bytes change, so a
// second run leaves every time stamp alone.
#include <filesystem>
#include <string>
#include <string_view>

namespace zobu::mkdata {

// Writes bytes to path unless the file already holds exactly these bytes.
// Creates missing folders. Throws FileError when the file cannot be written.
void WriteIfChanged(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file; throws FileError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace zobu::mkdata
