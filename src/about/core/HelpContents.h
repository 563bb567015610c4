#pragma once
// The parts of a compiled help file beside its pages: the table of contents (a
// sitemap .hhc), the #SYSTEM record of the compiler, and the text encoding of a page.
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

struct HelpTopic {
    std::string Name;  // UTF-8
    std::string Local; // the link as written in the contents
    int Depth = 0;     // 0 for the top level
};

// The topics of a sitemap in document order. Entries without a name are left out;
// nesting deeper than kMaxTopicDepth is counted as kMaxTopicDepth.
std::vector<HelpTopic> ParseSitemap(std::string_view hhc);
inline constexpr int kMaxTopicDepth = 16;

struct ChmSystemInfo {
    std::string ContentsFile; // as written by the compiler, may be empty
    std::string DefaultTopic;
};
// Reads the #SYSTEM record; stops quietly at the first entry that runs past the end.
ChmSystemInfo ParseChmSystem(std::string_view bytes);

// An HTML page or sitemap as UTF-8: a declared charset of UTF-8 (or, with none
// declared, bytes that are valid UTF-8) are taken as they are; everything else is
// read as code page 936, the help's language.
std::string HtmlToUtf8(std::string_view html);

} // namespace zobu
