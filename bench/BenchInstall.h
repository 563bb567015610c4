#pragma once
// The installation a benchmark reads: ZOBU_INSTALL_DIR, else the build's ZOBU2005 folder
// beside build/bench. Empty, with a message, when marker is not in it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zobu::bench {

inline std::filesystem::path FindInstallation(const char* argv0, const char* marker)
{
    namespace fs = std::filesystem;
    const fs::path dir = std::getenv("ZOBU_INSTALL_DIR")
                             ? fs::path(std::getenv("ZOBU_INSTALL_DIR"))
                             : fs::weakly_canonical(fs::absolute(argv0)).parent_path().parent_path() / "ZOBU2005";
    if (!fs::exists(dir / marker)) {
        std::fprintf(stderr, "no installation at %s (set ZOBU_INSTALL_DIR)\n", dir.c_str());
        return {};
    }
    return dir;
}

} // namespace zobu::bench
