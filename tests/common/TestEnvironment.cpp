#include "common/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zobu::test {

void IsolateEnvironment()
{
    namespace fs = std::filesystem;
    const fs::path home = fs::path(ZOBU_BINARY_DIR) / "test-home";
    const fs::path runtime = home / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace zobu::test
