/*
 * Runs RestoreDefaultMedia on an installation whose third music source is absent, then compares
 * the copies in Background, the record in memory and the ZOBU.CFG that was written. A second test
 * blocks the folder and expects the error to come before the record or the file is touched.
 */
#include "media/core/DefaultMedia.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// An installation folder with the default picture and music, ZOBU.MU3 missing.
struct Install {
    TempDir dir;
    fs::path root = dir / "安装";
    Install()
    {
        fs::create_directory(root);
        std::ofstream(root / "ZOBU.BGP") << "picture";
        for (int k = 1; k <= 8; ++k)
            if (k != 3)
                std::ofstream(root / ("ZOBU.MU" + std::to_string(k))) << "music " << k;
    }
};

} // namespace

TEST(DefaultMedia, CopiesTheDefaultsAndWritesTheConfiguration)
{
    Install install;
    const fs::path folder = install.root / "Background";
    // An older, write-protected copy is replaced and made writable.
    fs::create_directory(folder);
    std::ofstream(folder / "LYZMUSIC1.MID") << "old";
    fs::permissions(folder / "LYZMUSIC1.MID", fs::perms::owner_read);

    TCfgData data;
    // The ninth slot lies beyond the eight defaults and must be left as it was.
    data.Music[8] = "kept";
    RestoreDefaultMedia(install.root, data);

    // In memory the entries are full paths in code page 936, though the file holds them relative
    // to the folder.
    EXPECT_EQ(data.BackgroundPath, Utf8ToCp936((folder / "BackgroundPicture.jpg").string()));
    EXPECT_EQ(ReadBytes(folder / "BackgroundPicture.jpg"), "picture");
    // The piece without a source still counts: its entry is listed although no file stands behind
    // it.
    ASSERT_EQ(data.MusicCount, 8);
    for (int k = 1; k <= 8; ++k) {
        const fs::path music = folder / ("LYZMUSIC" + std::to_string(k) + ".MID");
        EXPECT_EQ(data.Music[k - 1], Utf8ToCp936(music.string()));
        EXPECT_EQ(fs::exists(music), k != 3) << k; // a failed copy is passed over
    }
    EXPECT_EQ(ReadBytes(folder / "LYZMUSIC1.MID"), "music 1");
    EXPECT_NE(fs::status(folder / "LYZMUSIC1.MID").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(data.Music[8], "kept");

    TCfgData stored = ReadCfg(install.root / "ZOBU.CFG");
    // Only the eight counted entries are stored, so the ninth is filled in by hand before the
    // whole records are compared.
    stored.Music[8] = "kept";
    EXPECT_EQ(stored, data);
}

TEST(DefaultMedia, FolderThatCannotBeCreatedStopsEverything)
{
    Install install;
    std::ofstream(install.root / "Background") << "a file in the way";
    TCfgData data;
    try {
        RestoreDefaultMedia(install.root, data);
        FAIL() << "no error";
    } catch (const ZobuError& e) {
        EXPECT_EQ(std::string(e.what()), "不能创建目录 " + (install.root / "Background").string());
    }
    // The caller's record is still in its initial state, so a failure does not leave it half
    // filled.
    EXPECT_EQ(data, TCfgData{});
    EXPECT_FALSE(fs::exists(install.root / "ZOBU.CFG"));
}
