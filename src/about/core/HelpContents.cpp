/*
 * Turns the raw bytes of a help file's contents page and system record into topics and names.
 * ParseSitemap first brings the page to UTF-8, then steps from "<" to "<", letting ReadTag take
 * each tag apart and move the position past it. List tags set the depth, and param tags fill the
 * topic of the sitemap object they stand in. Malformed input does not raise an error: unfinished
 * tags, comments and records simply end the scan, and what was found before them is kept.
 */
#include "about/core/HelpContents.h"

#include "platform/core/Cp936.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace zobu {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerCopy(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// &amp; &lt; &gt; &quot; &apos; and numeric references below 0x80; others stay as written.
std::string DecodeEntities(std::string_view s)
{
    static const std::map<std::string, char, std::less<>> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    // A single pass: what an entity produces is not decoded again, so "&amp;lt;" becomes "&lt;".
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
        // Allows at most seven characters between "&" and ";", which also keeps a numeric
        // reference small enough for stoi.
        if (semi == std::string_view::npos || semi - i > 8) {
            out += s[i];
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        if (const auto it = named.find(name); it != named.end()) {
            out += it->second;
            i = semi;
        } else if (name.size() >= 2 && name[0] == '#' && std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int code = std::stoi(std::string(name.substr(1)));
            // "&#65;" becomes "A", while "&#20013;" is outside the range and is copied character
            // by character.
            if (code > 0 && code < 0x80) {
                out += static_cast<char>(code);
                i = semi;
            } else {
                out += s[i];
            }
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Tag {
    std::string name; // lower case, "/ul" for an end tag
    std::map<std::string, std::string> attributes; // names in lower case
};

// Reads the tag that starts at s[at] == '<'; at moves past its '>'.
Tag ReadTag(std::string_view s, size_t& at)
{
    Tag tag;
    size_t i = at + 1;
    while (i < s.size() && !IsSpace(s[i]) && s[i] != '>')
        tag.name += Lower(s[i++]);
    while (i < s.size() && s[i] != '>') {
        while (i < s.size() && (IsSpace(s[i]) || s[i] == '/'))
            ++i;
        std::string name;
        while (i < s.size() && !IsSpace(s[i]) && s[i] != '=' && s[i] != '>')
            name += Lower(s[i++]);
        while (i < s.size() && IsSpace(s[i]))
            ++i;
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && IsSpace(s[i]))
                ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                const char quote = s[i++];
                // A quoted value may contain ">" and spaces. Without a closing quote it runs to
                // the end of the text, since find returns npos and min turns that into the size.
                const size_t end = std::min(s.find(quote, i), s.size());
                value = s.substr(i, end - i);
                i = std::min(end + 1, s.size());
            } else {
                while (i < s.size() && !IsSpace(s[i]) && s[i] != '>')
                    value += s[i++];
            }
        }
        if (!name.empty())
            tag.attributes[name] = DecodeEntities(value);
    }
    // At most the text's size, so the caller's next find starts in range and reports npos.
    at = std::min(i + 1, s.size());
    return tag;
}

// The caller must make sure that at + 1 is inside the bytes; there is no check here.
std::uint16_t Le16(std::string_view s, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

std::string ZeroTerminated(std::string_view s) { return std::string(s.substr(0, s.find('\0'))); }

bool IsValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 0xE4 gives 2, so E4 B8 AD is
        // taken as one character of three bytes. A stray continuation byte gives -1 and fails.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size()))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

} // namespace

// Only objects of type "text/sitemap" make topics, and those without a name are dropped. The views
// point into text, which has to live as long as the loop.
std::vector<HelpTopic> ParseSitemap(std::string_view hhc)
{
    const std::string text = HtmlToUtf8(hhc);
    const std::string_view s = text;
    std::vector<HelpTopic> topics;
    int depth = 0;
    bool inObject = false;
    HelpTopic current;
    for (size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at)) {
        if (s.compare(at, 4, "<!--") == 0) {
            const size_t end = s.find("-->", at + 4);
            at = end == std::string_view::npos ? s.size() : end + 3;
            continue;
        }
        const Tag tag = ReadTag(s, at);
        if (tag.name == "ul") {
            ++depth;
        } else if (tag.name == "/ul") {
            // Held at 0, so a surplus end tag cannot push later topics below the top level.
            depth = std::max(0, depth - 1);
        } else if (tag.name == "object") {
            const auto type = tag.attributes.find("type");
            inObject = type != tag.attributes.end() && LowerCopy(type->second) == "text/sitemap";
            current = HelpTopic{};
            // Topics inside the first list have depth 1 here and get Depth 0; an object outside
            // any list gets 0 too.
            current.Depth = std::clamp(depth - 1, 0, kMaxTopicDepth);
        } else if (tag.name == "param" && inObject) {
            const auto name = tag.attributes.find("name");
            const auto value = tag.attributes.find("value");
            if (name == tag.attributes.end() || value == tag.attributes.end())
                continue;
            const std::string key = LowerCopy(name->second);
            // The first non-empty value is kept, so later params with the same key in one object
            // do not replace it.
            if (key == "name" && current.Name.empty())
                current.Name = value->second;
            else if (key == "local" && current.Local.empty())
                current.Local = value->second;
        } else if (tag.name == "/object" && inObject) {
            inObject = false;
            if (!current.Name.empty())
                topics.push_back(current);
        }
    }
    return topics;
}

// After four bytes come records of a 16-bit code, a 16-bit length and the data. The bytes 00 00 06
// 00 followed by "a.hhc" and a zero set ContentsFile to "a.hhc" and move at on by 10. Input too
// short for a record gives empty names.
ChmSystemInfo ParseChmSystem(std::string_view bytes)
{
    ChmSystemInfo info;
    size_t at = 4; // the record's version
    while (at + 4 <= bytes.size()) {
        const std::uint16_t code = Le16(bytes, at);
        const std::uint16_t length = Le16(bytes, at + 2);
        at += 4;
        // A record cut short ends the loop, and the names read before it are kept. at is no
        // greater than the size here, so the subtraction cannot wrap.
        if (length > bytes.size() - at)
            break;
        const std::string_view data = bytes.substr(at, length);
        if (code == 0)
            info.ContentsFile = ZeroTerminated(data);
        else if (code == 2)
            info.DefaultTopic = ZeroTerminated(data);
        at += length;
    }
    return info;
}

// A charset declared in the first 2048 bytes decides: UTF-8 is returned unchanged and any other
// name is read as code page 936. Without a declaration the bytes decide, and plain ASCII counts as
// UTF-8.
std::string HtmlToUtf8(std::string_view html)
{
    const std::string head = LowerCopy(html.substr(0, 2048));
    const size_t charset = head.find("charset=");
    if (charset != std::string::npos) {
        size_t i = charset + 8;
        // Skips what may stand before the name, as in charset="utf-8".
        while (i < head.size() && (head[i] == '"' || head[i] == '\'' || IsSpace(head[i])))
            ++i;
        const std::string_view name = std::string_view(head).substr(i);
        if (name.starts_with("utf-8") || name.starts_with("utf8"))
            return std::string(html);
        return Cp936ToUtf8(html);
    }
    return IsValidUtf8(html) ? std::string(html) : Cp936ToUtf8(html);
}

} // namespace zobu
