#pragma once
// The help: the HTML pages of data/help, shipped as they are in the folder
// Help of the installation and compiled into ZobuHelp.chm with chmcmd (Debian
// package fp-utils).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zobu::mkdata {

// The pages in reading order; the first is the start page.
const std::vector<std::string>& HelpPages();

// Pictures of the installation that the pages show, taken from the installation
// folder when they are there.
const std::vector<const char*>& HelpPictures();

// The <title> of an HTML page (UTF-8), empty when it has none.
std::string PageTitle(std::string_view html);

// Project, contents and index files of the help for chmcmd, in code page 936.
std::string HelpProject(const std::vector<std::string>& files);
std::string HelpContents(const std::vector<std::pair<std::string, std::string>>& pages);

// Clears the two build times chmcmd writes into a help file (in the ITSF
// header and the #SYSTEM stream), so that the same pages give the same bytes.
void ClearChmTimes(std::string& chm);

void WriteHelp(const std::filesystem::path& dataDir, const std::filesystem::path& installDir);

} // namespace zobu::mkdata
