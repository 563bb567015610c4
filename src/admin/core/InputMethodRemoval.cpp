/*
 * Deletes the files placed for fcitx5 and IBus and takes the input method's id out of fcitx5's
 * profile. RemoveImeFiles reports per framework whether a file was deleted. FcitxImeId works from
 * the path alone, so it still answers after the files are gone, and its id is what
 * RemoveFromFcitxProfile looks for.
 */
#include "admin/core/InputMethodRemoval.h"

#include "admin/core/FcitxProfile.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zobu {
namespace fs = std::filesystem;

namespace {

// Deletes a file and the half-built one beside it; true when the file was there and is gone.
bool RemoveWithLeftover(const fs::path& file)
{
    std::error_code ec;
    // The result for the leftover is ignored; only the file itself decides the answer.
    fs::remove(file.string() + ".new", ec);
    return fs::remove(file, ec) && !ec;
}

} // namespace

ImeRemoval RemoveImeFiles(const ImeInstallPlaces& places)
{
    ImeRemoval r;
    r.fcitx = RemoveWithLeftover(places.fcitxTable);
    // The call stands left of || so that an earlier success cannot short-circuit it and leave the
    // file in place.
    r.fcitx = RemoveWithLeftover(places.fcitxConfig) || r.fcitx;
    for (const fs::path& table : places.ibusTables)
        r.ibus = RemoveWithLeftover(table) || r.ibus;
    return r;
}

std::string FcitxImeId(const ImeInstallPlaces& places)
{
    return places.fcitxConfig.stem().string();
}

fs::path UserFcitxProfile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Only absolute values count: a relative XDG_CONFIG_HOME falls back to HOME, and without an
    // absolute HOME the base is /.config.
    const fs::path base = config && *config == '/' ? fs::path(config)
                                                   : fs::path(home && *home == '/' ? home : "/") / ".config";
    return base / "fcitx5/profile";
}

bool RemoveFromFcitxProfile(const fs::path& profile, const std::string& id)
{
    std::error_code ec;
    // On error file_size yields the largest uintmax_t, so a file that cannot be measured is
    // refused like one over 1 MiB.
    if (!fs::is_regular_file(profile, ec) || fs::file_size(profile, ec) > (1u << 20))
        return false;
    std::ifstream in(profile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto edited = FcitxProfileWithout(text, id);
    if (!edited)
        return false;
    try {
        WriteFileAtomically(profile, *edited);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace zobu
