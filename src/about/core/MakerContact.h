#pragma once
// The maker's home page and e-mail address, installation settings kept in
// Contact.txt of the installation folder: "HomePage=" and "Email=" lines (UTF-8),
// "#" starts a comment line.
#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

inline constexpr const char* kContactFile = "Contact.txt";

struct MakerContact {
    std::string HomePage; // an http or https address with a host, valid to QUrl in its strict mode
    std::string Email;    // local@domain
};

// Throws FileError when the file cannot be read or a value is missing or malformed.
MakerContact ReadMakerContact(const std::filesystem::path& installDir);
MakerContact ParseMakerContact(std::string_view text);

} // namespace zobu
