/*
 * Reads a Rime stroke table into a map from character to Wubi stroke letters. RimeEntryLines
 * supplies the lines, and WubiStroke translates the second tab-separated field letter by letter.
 */
#include "StrokeDict.h"

#include "TextFiles.h"
#include "Utf8.h"
#include "platform/core/Errors.h"


namespace zobu::mkdata {

namespace {

// h s p n z of the stroke table to the Wubi letters; 0 for anything else.
char WubiStroke(char c)
{
    // The two alphabets overlap: h becomes g while s becomes h. Each letter must be translated
    // once from the source, not replaced in place.
    switch (c) {
    case 'h': return 'g';
    case 's': return 'h';
    case 'p': return 't';
    case 'n': return 'y';
    case 'z': return 'n';
    default: return 0;
    }
}

} // namespace

StrokeDict ReadStrokeDict(const std::filesystem::path& path)
{
    StrokeDict dict;
    for (const std::string& line : RimeEntryLines(path)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::u32string text = DecodeUtf8(line.substr(0, tab));
        const size_t end = line.find('\t', tab + 1);
        const std::string raw = line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
        std::string strokes;
        for (char c : raw) {
            const char s = WubiStroke(c);
            if (!s) {
                // One unknown letter discards the whole entry; the empty string makes the test
                // below drop it.
                strokes.clear();
                break;
            }
            strokes += s;
        }
        // Entries for several characters are left out. The line for 十 with strokes hs is stored as
        // "gh".
        if (text.size() == 1 && !strokes.empty())
            dict[text[0]] = strokes;
    }
    if (dict.empty())
        throw FileError("no stroke sequences in " + path.string());
    return dict;
}

} // namespace zobu::mkdata
