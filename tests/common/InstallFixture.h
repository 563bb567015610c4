#pragma once
// An installation folder for form tests: the administrator default, the maker's
// addresses and a stand-in for every required data file the test has not written.
#include <filesystem>

namespace zobu::test {

void LayOutInstallation(const std::filesystem::path& installDir);

} // namespace zobu::test
