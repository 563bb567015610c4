/*
 * Checks an installation folder against fixed name tables and copies back replaceable texts that
 * are gone. The four backups in RestorableFiles are also in RequiredFiles while the texts
 * themselves are not, so a folder that passes FirstMissingRequired has the sources
 * RestoreMissingTexts copies from.
 */
#include "app/core/Inventory.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"

#include <system_error>

namespace zobu {

namespace fs = std::filesystem;

const std::array<std::string_view, 39> RequiredFiles = {
    "ZOBU.FSW", "ZOBU.OV1", "ZOBU.OV7", "ZOBU.OV4", "ZOBU.OVB", "ZOBU.OV5", "ZOBU.OV6", "ZOBU.OV8",
    "ZOBU.OV9", "ZOBU.OVA", "ZOBU.OVC", "ZOBU.OVD", "ZOBU.KPF", "ZOBU.ZGF", "ZOBU.BV2", "ZOBU.BV3",
    "Lesson.Dam", "Test.Dam", "About.mid", "Error.wav", "Key.wav", "ZOBU.MU1", "ZOBU.MU2", "ZOBU.MU3",
    "ZOBU.MU4", "ZOBU.MU5", "ZOBU.MU6", "ZOBU.MU7", "ZOBU.MU8", "Keysd.bmp", "NoKeysd.bmp", "yyn.bmp",
    "yyy.bmp", "KORINNT.IME", "KORIN.MB", "KORIN9X.IME", "ZobuHelp.chm", "ZOBU.BGP", "ZOBU.CFT",
};

const std::array<std::pair<std::string_view, std::string_view>, 4> RestorableFiles = {{
    {"ZOBU.OV2", "ZOBU.BV2"},
    {"ZOBU.OV3", "ZOBU.BV3"},
    {"Lesson.Dat", "Lesson.Dam"},
    {"Test.Dat", "Test.Dam"},
}};

std::optional<std::string_view> FirstMissingRequired(const fs::path& installDir)
{
    for (std::string_view name : RequiredFiles) {
        std::error_code ec;
        // With the error code a file that cannot be examined counts as missing and does not throw.
        if (!fs::exists(installDir / name, ec))
            return name;
    }
    return std::nullopt;
}

void RestoreMissingTexts(const fs::path& installDir)
{
    // Each text is handled on its own: a FileError from one copy does not keep the later ones from
    // being restored.
    for (const auto& [text, backup] : RestorableFiles) {
        std::error_code ec;
        if (fs::exists(installDir / text, ec))
            continue;
        try {
            // Never through a link left in the text's place: that one stays, and the text with it.
            CopyIntoFolder(installDir / backup, OwnFolder(installDir), std::string(text));
        } catch (const FileError&) {
        }
    }
}

fs::path CfgPath(const std::string& bytes)
{
    return CfgEntryPath(bytes);
}

bool ConfiguredMediaMissing(const TCfgData& cfg)
{
    std::error_code ec;
    // The second bound keeps the index inside the list when MusicCount exceeds MaxMusic; a count
    // of zero or less skips the music, and only the background is checked.
    for (int i = 0; i < cfg.MusicCount && i < MaxMusic; ++i)
        if (!fs::exists(CfgPath(cfg.Music[static_cast<size_t>(i)]), ec))
            return true;
    return !fs::exists(CfgPath(cfg.BackgroundPath), ec);
}

} // namespace zobu
