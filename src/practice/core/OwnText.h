#pragma once
// "载文": a text of the learner's own, practised as an article for this run. It is read
// from a file or the clipboard in any encoding the text replacement reads (GBK, UTF-8
// with or without its mark, UTF-16 of either byte order), kept to what a Chinese practice
// holds (double-byte characters of code page 936) and measured against the code table.
// No shipped or replaced practice text is touched: the practice text is written into a
// folder of this run.
#include <QString>

#include <cstdint>
#include <filesystem>

namespace zobu {

class ReadOnlyFile;

enum class OwnTextStatus { Ready, Unreadable, NotText, NoChinese };

struct OwnText {
    OwnTextStatus status = OwnTextStatus::Unreadable;
    std::uint64_t characters = 0; // characters kept for the practice
    std::uint64_t dropped = 0;    // characters a Chinese practice cannot hold, left out
    int uncoded = 0;              // kept characters the code table has no code for
    double fewestPerCharacter = 0; // 理论码长 of the kept text
};

// The practice text of this run inside folder.
std::filesystem::path OwnTextFile(const std::filesystem::path& folder);

// Reads source (a regular file) into OwnTextFile(folder). codeTable may be null: the
// text then has no 理论码长.
OwnText LoadOwnText(const std::filesystem::path& source, const std::filesystem::path& folder,
                    const ReadOnlyFile* codeTable);
// The same for text taken from the clipboard.
OwnText LoadOwnText(const QString& text, const std::filesystem::path& folder, const ReadOnlyFile* codeTable);

// What the learner is told about a text that cannot be practised, or one that lost
// characters on the way; empty for a text that came through whole.
QString OwnTextMessage(const OwnText& text, const QString& sourceName);
// True when more was left out than kept: likely not the text the learner meant.
bool MostlyLeftOut(const OwnText& text);

} // namespace zobu
