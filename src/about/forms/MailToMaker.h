#pragma once
// A new letter to the maker: the "mailto:" link with its subject, handed to the
// desktop's mail program.
#include <filesystem>
#include <string>

namespace zobu {

void OpenMailToMaker(const std::string& email);
// Reads the address from the installation first; throws FileError when it cannot.
void OpenMailToMaker(const std::filesystem::path& installDir);

} // namespace zobu
