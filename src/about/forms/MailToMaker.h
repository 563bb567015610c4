#pragma once
// A new letter to the maker: the "mailto:" link with its subject, handed to the
// desktop's mail program.
#include <filesystem>
#include <string>

class QWidget;

namespace zobu {

// A desktop without a mail program gets a message over parent with the address.
void OpenMailToMaker(QWidget* parent, const std::string& email);
// Reads the address from the installation first; throws FileError when it cannot.
void OpenMailToMaker(QWidget* parent, const std::filesystem::path& installDir);

} // namespace zobu
