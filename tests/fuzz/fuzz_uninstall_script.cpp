// The uninstall script run in a throwaway tree, for any folder name (quotes, $, backticks,
// newlines, spaces): it deletes the program file, the folder when nothing else is in it, and
// itself, and nothing else in the tree.
#include "FuzzSupport.h"

#include "admin/core/SelfDeleteScript.h"
#include "common/TreeSnapshot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

using namespace zobu;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 200)
        return 0;
    const bool foreign = data[0] & 1; // a file of the user's stays in the folder
    std::string name(fuzz::Bytes(data + 1, size - 1));
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "x" + name;

    const fs::path tree = fuzz::Folder() / "tree";
    fs::remove_all(tree);
    const fs::path folder = tree / name;
    fs::create_directories(folder);
    std::ofstream(folder / "ZOBU2005") << "program";
    std::ofstream(tree / "beside") << "keep";
    std::ofstream(tree / (name + "2")) << "keep";
    if (foreign)
        std::ofstream(folder / "notes.txt") << "mine";
    auto expected = TreeSnapshot(tree);
    expected.erase((fs::path(name) / "ZOBU2005").string());
    if (!foreign)
        expected.erase(name);

    const fs::path script = fuzz::Folder() / "uninstall.sh";
    std::ofstream(script, std::ios::binary | std::ios::trunc)
        << SelfDeleteScriptText(folder / "ZOBU2005", folder, script, {1, 0});
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(tree.c_str()) == 0)
            ::execl("/bin/sh", "sh", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    } // libFuzzer's timer interrupts the wait
    FUZZ_CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    FUZZ_CHECK(!fs::exists(script));
    FUZZ_CHECK(TreeSnapshot(tree) == expected);
    return 0;
}
