/*
 * Builds the letter's URL from an address put in as it stands and a subject encoded byte by byte.
 */
#include "about/core/MailLink.h"

namespace zobu {

std::string PercentEncode(std::string_view utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.'
            || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits give the first digit: byte 0xE4 gives hex[14] and hex[4], so
            // "%E4".
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

std::string MailtoUrl(std::string_view address, std::string_view subject)
{
    return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject);
}

} // namespace zobu
