/*
 * Makes a folder with a random number in its name and deletes it on destruction.
 */
#include "TempDir.h"

#include <random>
#include <string>

TempDir::TempDir() : TempDir(std::string()) {}

TempDir::TempDir(const std::string& label)
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    const std::string prefix = label.empty() ? "zobu-test-" : "zobu-test-" + label + "-";
    for (;;) {
        path_ = base / (prefix + std::to_string(rd()));
        // False means the name already exists, so another number is drawn; other errors throw.
        if (std::filesystem::create_directory(path_))
            break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
