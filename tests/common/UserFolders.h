#pragma once
// HOME and the XDG data and configuration folders in a temporary folder while it lives:
// for tests of what the program puts into, and takes out of, the user's desktop.
#include "common/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zobu::test {

class UserFolders {
public:
    UserFolders()
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* v = std::getenv(name);
            saved_.push_back({name, v ? v : ""});
        }
        setenv("HOME", home().c_str(), 1);
        setenv("XDG_DATA_HOME", data().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config().c_str(), 1);
    }
    ~UserFolders()
    {
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    std::filesystem::path home() const { return dir / "home"; }
    std::filesystem::path data() const { return home() / ".local/share"; }
    std::filesystem::path config() const { return home() / ".config"; }
    TempDir dir;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

} // namespace zobu::test
