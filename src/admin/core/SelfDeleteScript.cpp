/*
 * Builds a shell script that deletes the executable and its folder, and stores it in a private
 * temporary file. WriteSelfDeleteScriptFile has to create the file before it can ask
 * SelfDeleteScriptText for the text, because the script contains its own path. The caller gets the
 * path back; nothing here starts the script.
 */
#include "admin/core/SelfDeleteScript.h"

#include "platform/core/Errors.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zobu {
namespace fs = std::filesystem;

std::string ShQuote(std::string_view word)
{
    std::string out = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string SelfDeleteScriptText(const fs::path& executable, const fs::path& folder, const fs::path& script,
                                 SelfDeleteTries tries)
{
    std::ostringstream s;
    // With 25 tries and a pause of 0.2 each loop sleeps for at most about 5 seconds. rmdir refuses
    // a folder that still has content, so other files in it survive. The script removes itself
    // last, whether or not the loops succeeded.
    s << "#!/bin/sh\n"
      << "exe=" << ShQuote(executable.string()) << "\n"
      << "dir=" << ShQuote(folder.string()) << "\n"
      << "script=" << ShQuote(script.string()) << "\n"
      << "n=0\n"
      << "while [ -e \"$exe\" ] && [ \"$n\" -lt " << tries.attempts << " ]; do\n"
      << "  rm -f -- \"$exe\"\n"
      << "  [ -e \"$exe\" ] || break\n"
      << "  n=$((n + 1)); sleep " << tries.pauseSeconds << "\n"
      << "done\n"
      << "n=0\n"
      << "while [ -d \"$dir\" ] && [ \"$n\" -lt " << tries.attempts << " ]; do\n"
      << "  rmdir -- \"$dir\" 2>/dev/null && break\n"
      << "  n=$((n + 1)); sleep " << tries.pauseSeconds << "\n"
      << "done\n"
      << "rm -f -- \"$script\"\n";
    return s.str();
}

fs::path WriteSelfDeleteScriptFile(const fs::path& executable, SelfDeleteTries tries)
{
    fs::path folder;
    // The first variable with an absolute path wins; otherwise /tmp is used.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
        if (const char* v = std::getenv(name); v && *v == '/') {
            folder = v;
            break;
        }
    if (folder.empty())
        folder = "/tmp";
    std::string name = (folder / "zobu2005-uninstall-XXXXXX").string();
    // mkstemp writes the unique name over the XXXXXX, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0)
        throw FileError("无法创建卸载脚本 " + name);
    const fs::path script(buffer.data());
    const std::string text = SelfDeleteScriptText(executable, executable.parent_path(), script, tries);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // mkstemp creates the file without execute permission; this adds it for the owner alone.
    fchmod(fd, S_IRWXU);
    close(fd);
    if (!written) {
        unlink(script.c_str());
        throw FileError("无法写入卸载脚本 " + script.string());
    }
    return script;
}

} // namespace zobu
