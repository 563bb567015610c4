#pragma once
// File system paths as code page 936 text. A character the code page lacks is written in
// its GB18030 four-byte form (GB18030 extends code page 936 and keeps its one- and
// two-byte characters), so every path survives the round trip while a path the code page
// can hold reads exactly as plain code page 936 text.
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

std::string PathToCp936(const std::filesystem::path& path);
// The same for any text: code page 936 where it can, the four-byte form elsewhere (a lone
// surrogate becomes "?").
std::string TextToCp936(const QString& text);
std::filesystem::path Cp936ToPath(std::string_view bytes);

// True when the text holds a four-byte form: a character code page 936 lacks.
bool HasFourByteForm(std::string_view bytes);

} // namespace zobu
