#pragma once
// What a line edit holds, measured and cut in code page 936 bytes.
#include <QString>

#include <cstddef>
#include <utility>

namespace zobu {

// The length of text in code page 936 bytes.
std::size_t ByteLength(const QString& text);

// Splits text after its first n bytes. A character that straddles byte n stays in
// the first part, so the cut always falls between characters.
std::pair<QString, QString> SplitAtBytes(const QString& text, std::size_t n);

// text without its last character (a surrogate pair counts as one).
QString DropLastChar(const QString& text);

} // namespace zobu
