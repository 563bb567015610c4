#include "common/TestEnvironment.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>

namespace zobu::test {
namespace {

// The learner's record and other per-user data of one test program, in a folder of its
// own under the temporary folder (test programs run side by side), removed at exit.
std::filesystem::path OwnDataHome()
{
    static std::string folder;
    static pid_t owner = ::getpid();
    folder = (std::filesystem::temp_directory_path() / "zobu-test-data-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        std::abort();
    std::atexit([] {
        if (::getpid() != owner) // a forked child leaving
            return;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return folder;
}

} // namespace

void IsolateEnvironment()
{
    namespace fs = std::filesystem;
    const fs::path home = fs::path(ZOBU_BINARY_DIR) / "test-home";
    const fs::path runtime = home / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", OwnDataHome().c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // The machine-wide layer: never the real /etc.
    setenv("ZOBU2005_SYSCONFDIR", (home / "etc-zobu2005").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace zobu::test
