#pragma once
// An installation folder for form tests: the administrator default, the maker's
// addresses, a small default background picture and a stand-in for every other
// required data file the test has not written itself.
#include <filesystem>

namespace zobu::test {

void LayOutInstallation(const std::filesystem::path& installDir);

} // namespace zobu::test
