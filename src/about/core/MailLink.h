#pragma once
// The "mailto:" link of a letter to the maker.
#include <string>
#include <string_view>

namespace zobu {

inline constexpr const char* kMailSubject = "云梯录入教程（ZOBU2005）用户的来信";

// RFC 3986 percent-encoding of UTF-8 text: everything but letters, digits and
// "-._~" becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view utf8);

// "mailto:" + address + "?subject=" + the encoded subject (UTF-8).
std::string MailtoUrl(std::string_view address, std::string_view subject = kMailSubject);

} // namespace zobu
