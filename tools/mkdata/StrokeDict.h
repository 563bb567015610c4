#pragma once
// Stroke sequences of characters (rime-data's stroke.dict.yaml), as Wubi stroke letters:
// g 横, h 竖, t 撇, y 捺 (点), n 折.
#include <filesystem>
#include <map>
#include <string>

namespace zobu::mkdata {

using StrokeDict = std::map<char32_t, std::string>;

// Later lines override earlier ones (the mainland section comes last).
// Throws FileError when the file cannot be read or holds no entry.
StrokeDict ReadStrokeDict(const std::filesystem::path& path);

} // namespace zobu::mkdata
