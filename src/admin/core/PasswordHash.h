#pragma once
// The administrator password is kept only as a salted one-way hash: libsodium's
// Argon2id string form, which holds the parameters, the salt and the hash in one text.
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

// The bytes of a typed password that are hashed: code page 936, as always, so that the hash of
// a password within it stays valid; a character outside it in its GB18030 four-byte form,
// so that such passwords do not all become "?" and match each other.
std::string PasswordBytes(const QString& typed);

std::string HashPassword(std::string_view password);
// False for an empty or malformed stored text.
bool PasswordMatches(std::string_view typed, std::string_view stored);

// The installation's default administrator password, from AdminPassword.txt in
// the installation folder (first line); needed only while no password is stored. Throws
// FileError, naming the file and what it is for, when it cannot be read.
std::string DefaultAdminPassword(const std::filesystem::path& installDir);
inline constexpr const char* kAdminPasswordFile = "AdminPassword.txt";

} // namespace zobu
