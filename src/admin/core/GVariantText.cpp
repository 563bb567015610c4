/*
 * Converts between a list of strings and GVariant's text for a string array. Parsing drives a
 * Reader, a cursor that moves only forward, and gives up at the first mismatch, so a caller gets
 * the complete list or nothing. Printing needs no Reader: it puts every item in single quotes and
 * escapes the backslash, the single quote and control characters.
 */
#include "admin/core/GVariantText.h"

#include <QString>

#include <cstdint>
#include <cstdio>

namespace zobu {
namespace {

// Holds a view and no copy, so the text must outlive the Reader. Every method keeps pos_ at or
// below the text's size, which the substr call and the subtraction in Unicode depend on.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void SkipSpace()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Leading space stays consumed even when the token does not match, but the token itself is
    // consumed only on a match, so a caller can try one token after another.
    bool Take(std::string_view token)
    {
        SkipSpace();
        if (text_.substr(pos_, token.size()) != token)
            return false;
        pos_ += token.size();
        return true;
    }
    bool AtEnd()
    {
        SkipSpace();
        return pos_ == text_.size();
    }

    // A quoted string with GVariant's escapes.
    std::optional<std::string> String()
    {
        SkipSpace();
        if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '"'))
            return std::nullopt;
        const char quote = text_[pos_++];
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            // Only the quote that opened the string ends it; the apostrophe in "it's" is an
            // ordinary character.
            if (c == quote)
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                return std::nullopt;
            const char e = text_[pos_++];
            switch (e) {
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            case 'u':
            case 'U':
                if (!Unicode(e == 'u' ? 4 : 8, out))
                    return std::nullopt;
                break;
            // Any other escaped character stands for itself, which covers both quotes and the
            // backslash.
            default: out += e; break;
            }
        }
        return std::nullopt;
    }

private:
    bool Unicode(std::size_t digits, std::string& out)
    {
        if (text_.size() - pos_ < digits)
            return false;
        std::uint32_t code = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char h = text_[pos_ + i];
            const int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (v < 0)
                return false;
            code = code * 16 + static_cast<std::uint32_t>(v);
        }
        pos_ += digits;
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        const char32_t c = code;
        out += QString::fromUcs4(&c, 1).toStdString();
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<std::vector<std::string>> ParseGVariantStrings(std::string_view text)
{
    Reader in(text);
    // The type prefix is optional: "@as []" and "['a']" both parse.
    if (in.Take("@as"))
        in.SkipSpace();
    if (!in.Take("["))
        return std::nullopt;
    std::vector<std::string> items;
    if (!in.Take("]")) {
        for (;;) {
            auto item = in.String();
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
            if (in.Take("]"))
                break;
            // After a comma the loop demands another string, so "['a',]" is refused.
            if (!in.Take(","))
                return std::nullopt;
        }
    }
    if (!in.AtEnd())
        return std::nullopt;
    return items;
}

std::string PrintGVariantStrings(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i ? ", '" : "'";
        // Read as unsigned so that UTF-8 bytes from 0x80 up are copied unchanged; as negative
        // values they would pass the test for control characters.
        for (const unsigned char c : items[i]) {
            if (c == '\\' || c == '\'') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
            } else {
                out += static_cast<char>(c);
            }
        }
        out += '\'';
    }
    return out + "]";
}

} // namespace zobu
