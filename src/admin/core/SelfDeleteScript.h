#pragma once
// The script that finishes an uninstall after the program has ended: it deletes the
// executable, removes the program folder when it is empty, and deletes itself. Both
// removals are tried a bounded number of times with a pause, so the script always ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

// A word for sh: single-quoted, so that no character of it (quote, space, $,
// newline) changes what the script runs.
std::string ShQuote(std::string_view word);

struct SelfDeleteTries {
    int attempts = 25;
    double pauseSeconds = 0.2;
};

// The POSIX sh text of the script.
std::string SelfDeleteScriptText(const std::filesystem::path& executable, const std::filesystem::path& folder,
                                 const std::filesystem::path& script, SelfDeleteTries tries = {});

// Writes the script under a unique name (mode 0700) in the user's runtime folder,
// else the temporary folder, and returns its path. Throws FileError when it cannot.
std::filesystem::path WriteSelfDeleteScriptFile(const std::filesystem::path& executable,
                                                SelfDeleteTries tries = {});

} // namespace zobu
