/*
 * Turns the text of the contact file into a checked pair of addresses, or throws FileError.
 * ReadMakerContact loads the file within a size limit and hands its text to ParseMakerContact,
 * which collects the two known keys and validates them once all lines are read. The result
 * therefore holds no half-checked value.
 */
#include "about/core/MakerContact.h"

#include "platform/core/Errors.h"
#include "platform/core/TrimBlanks.h"

#include <QUrl>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zobu {
namespace {

constexpr size_t kMaxValue = 200;
constexpr size_t kMaxFile = 64 * 1024;

// Printable ASCII less a few delimiters; this also keeps the Latin-1 conversion in ValidHomePage
// free of loss.
bool IsUrlChar(char c) { return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\'; }

bool IsMailChar(char c)
{
    // "?", "&" and "%" are left out, which matters because MailtoUrl joins the address to its
    // query unencoded.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
        || c == '-' || c == '+';
}

// An address that Qt, which opens it, reads as the same http or https address with a host.
bool ValidHomePage(std::string_view v)
{
    const bool scheme = v.starts_with("http://") || v.starts_with("https://");
    if (!scheme || v.size() > kMaxValue || !std::all_of(v.begin(), v.end(), IsUrlChar))
        return false;
    const QUrl url(QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

bool ValidEmail(std::string_view v)
{
    const size_t at = v.find('@');
    // Both sides of the single "@" need at least one character: "a@b" passes (at 1, size 3), "a@"
    // fails because 1 + 1 is not below 2.
    return at != std::string_view::npos && at > 0 && at + 1 < v.size() && v.size() <= kMaxValue
        && v.find('@', at + 1) == std::string_view::npos
        && std::all_of(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), IsMailChar)
        && std::all_of(v.begin() + static_cast<std::ptrdiff_t>(at) + 1, v.end(), IsMailChar);
}

} // namespace

MakerContact ParseMakerContact(std::string_view text)
{
    MakerContact contact;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view l = TrimBlanks(line);
        if (l.empty() || l.front() == '#')
            continue;
        // The first "=" splits the line, so a value may itself contain "=". Unknown keys are
        // ignored, and a repeated key overrides the earlier one.
        const size_t eq = l.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = TrimBlanks(l.substr(0, eq));
        const std::string_view value = TrimBlanks(l.substr(eq + 1));
        if (key == "HomePage")
            contact.HomePage = value;
        else if (key == "Email")
            contact.Email = value;
    }
    // A key that never appeared left its field empty, which fails here just as a malformed value
    // does.
    if (!ValidHomePage(contact.HomePage))
        throw FileError(std::string(kContactFile) + " 中的主页地址无效");
    if (!ValidEmail(contact.Email))
        throw FileError(std::string(kContactFile) + " 中的电子邮件地址无效");
    return contact;
}

MakerContact ReadMakerContact(const std::filesystem::path& installDir)
{
    const auto file = installDir / kContactFile;
    std::ifstream in(file, std::ios::binary);
    // One byte more than the limit is asked for: a file of exactly 65536 bytes still reaches its
    // end, while a longer one fills the buffer without setting eof and is rejected. A file that
    // did not open sets no eof either.
    std::string text(kMaxFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (!in.eof() || text.size() > kMaxFile)
        throw FileError("无法读取文件 " + file.string());
    return ParseMakerContact(text);
}

} // namespace zobu
