/*
 * Makes the English lesson texts and writes them to the install directory. The beginner drills
 * come from a word list and are cut into lines of fixed length; the symbols text and the two prose
 * texts are wrapped at 72. The prose is the output of the bible program, first stripped of
 * headings and verse numbers and joined into paragraphs.
 */
#include "EnglishTexts.h"
#include "OutputFile.h"

#include "platform/core/Errors.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace zobu::mkdata {
namespace {

// The books of the King James Version read for the two prose lessons: the
// narrative of Luke for the intermediate lesson, the denser wisdom books for
// the advanced one.
constexpr const char* IntermediateBooks = "Luke1:1-24:53";
constexpr const char* AdvancedBooks = "Prov1:1-31:31 Eccl1:1-12:14 Job1:1-42:17";

// The references go into the shell command unquoted, so a list with spaces arrives as separate
// arguments; the callers pass constants.
std::string RunBible(const std::string& references)
{
    const std::string command = "COLUMNS=80 bible " + references + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw ZobuError("cannot run the bible program (Debian package bible-kjv)");
    std::string output;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    // popen succeeds even when the shell cannot find the program, so that failure shows only here,
    // in the exit status. pclose stands first in the test and so runs in either case.
    if (::pclose(pipe) != 0 || output.empty())
        throw ZobuError("the bible program gave no text for " + references
            + " (Debian packages bible-kjv, bible-kjv-text)");
    return output;
}

void CollapseInto(std::string& paragraph, std::string_view words)
{
    std::istringstream in{std::string(words)};
    std::string word;
    while (in >> word) {
        if (!paragraph.empty())
            paragraph += ' ';
        paragraph += word;
    }
}

} // namespace

std::string ProseFromBibleOutput(std::string_view output)
{
    std::istringstream in{std::string(output)};
    std::string line, paragraph, text;
    // Starting as if after a blank line lets a heading on the very first line be recognised.
    bool afterBlank = true;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            afterBlank = true;
            continue;
        }
        // Both conditions are needed: an indented line after a blank one carries on the paragraph,
        // and so does an unindented line that follows text.
        if (afterBlank && line[0] != ' ') {
            // A chapter heading such as "Luke 3" starts a new paragraph.
            if (!paragraph.empty())
                text += paragraph + '\n';
            paragraph.clear();
        } else {
            size_t at = line.find_first_not_of(' ');
            // In "  12 And it" the digit is at 2 and the next space at 4, so " And it" is kept. A
            // number with nothing after it yields npos and adds no words.
            if (at > 0 && at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
                at = line.find(' ', at);
            CollapseInto(paragraph, at == std::string::npos ? std::string_view{} : std::string_view(line).substr(at));
        }
        afterBlank = false;
    }
    if (!paragraph.empty())
        text += paragraph + '\n';
    return text;
}

// Line breaks in the text count as plain spaces, so paragraphs run together. The width includes
// the space after each word: at width 10, "alpha " and "beta " would make 11, so "beta" starts a
// new line. A word too long for the width gets a line of its own, uncut.
std::string WrapText(std::string_view text, size_t width)
{
    std::string out, line;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        if (!line.empty() && line.size() + word.size() + 1 > width) {
            out += line + "\r\n";
            line.clear();
        }
        line += word + ' ';
    }
    if (!line.empty())
        out += line + "\r\n";
    return out;
}

void WriteEnglishTexts(const std::filesystem::path& dataDir, const std::filesystem::path& installDir)
{
    const auto words = ParseWordList(ReadWholeFile(dataDir / "english" / "CommonWords.txt"));
    std::string beginner;
    const std::string drills = MakeBeginnerText(words);
    // The drills come as one string of full lines without breaks, so cutting at every
    // PracticeLineBytes bytes falls on the line ends.
    for (size_t i = 0; i < drills.size(); i += PracticeLineBytes)
        beginner += drills.substr(i, PracticeLineBytes) + "\r\n";
    WriteIfChanged(installDir / "ZOBU.OV1", beginner);
    WriteIfChanged(installDir / "ZOBU.OV4", WrapText(MakeSymbolsText(), 72));
    // Both prose texts are made before either is written, so a failing bible run leaves all four
    // prose files as they were.
    const std::string intermediate = WrapText(ProseFromBibleOutput(RunBible(IntermediateBooks)), 72);
    const std::string advanced = WrapText(ProseFromBibleOutput(RunBible(AdvancedBooks)), 72);
    for (const char* name : {"ZOBU.OV2", "ZOBU.BV2"})
        WriteIfChanged(installDir / name, intermediate);
    for (const char* name : {"ZOBU.OV3", "ZOBU.BV3"})
        WriteIfChanged(installDir / name, advanced);
}

} // namespace zobu::mkdata
