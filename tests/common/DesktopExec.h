#pragma once
// Reads an Exec value back the way a desktop reads it (GLib's GDesktopAppInfo): the key file's
// escapes first (\s \n \t \r \\), then the field codes (only %% here), then the argument
// vector by g_shell_parse_argv's rules. Nothing when any step refuses the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktopexec {

inline std::optional<std::string> KeyFileValue(std::string_view raw)
{
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n' || raw[i] == '\r')
            return std::nullopt; // a value ends at the line's end
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

inline std::optional<std::string> ExpandFieldCodes(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            return std::nullopt; // a field code the launcher does not use
        }
    }
    return out;
}

// g_shell_parse_argv: blanks separate words; '…' is literal; in "…" a backslash escapes
// $ ` " \ and a newline and stays before anything else; outside quotes a backslash escapes
// any character (backslash-newline vanishes); # at the start of a word starts a comment.
inline std::optional<std::vector<std::string>> ShellParseArgv(std::string_view text)
{
    std::vector<std::string> argv;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                argv.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '\\') {
            if (++i == text.size())
                return std::nullopt;
            if (text[i] != '\n') {
                word += text[i];
                inWord = true;
            }
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            word += text.substr(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == '"') {
            inWord = true;
            for (++i;; ++i) {
                if (i == text.size())
                    return std::nullopt;
                if (text[i] == '"')
                    break;
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char next = text[i + 1];
                    if (next == '\n') {
                        ++i;
                        continue;
                    }
                    if (next == '$' || next == '`' || next == '"' || next == '\\') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                word += text[i];
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        argv.push_back(word);
    if (argv.empty())
        return std::nullopt;
    return argv;
}

inline std::optional<std::vector<std::string>> ReadExec(std::string_view raw)
{
    const auto value = KeyFileValue(raw);
    const auto expanded = value ? ExpandFieldCodes(*value) : std::nullopt;
    return expanded ? ShellParseArgv(*expanded) : std::nullopt;
}

} // namespace desktopexec
