/*
 * Changes and restores the background picture of a temporary installation and compares what comes
 * of it in three places: the files in Background, the path in the record, and ZOBU.CFG on disk.
 * Each test builds its own Install, and the steps inside a test share its folders and record, so a
 * step starts from what the one before left behind.
 */
#include "media/core/BackgroundPicture.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "media/core/BackgroundFolder.h"
#include "media/core/CfgPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// An installation folder whose name code page 936 cannot hold.
struct Install {
    TempDir dir;
    // Members are initialised in the order they are declared, so dir has to stand above root, and
    // root above background.
    fs::path root = dir / "설치";
    fs::path background = root / "Background";
    TCfgData cfg;
    Install()
    {
        fs::create_directories(background);
        WriteBytes(root / "ZOBU.BGP", "default picture");
        WriteBytes(background / "BackgroundPicture.jpg", "default picture");
        // The record starts out naming a file that is really in Background, so the first change
        // has an old copy to delete.
        cfg.BackgroundPath = CfgEntry(background / "BackgroundPicture.jpg");
        cfg.MusicCount = 1;
        cfg.Music[0] = CfgEntry(background / "LYZMUSIC1.MID");
        WriteCfg(cfg, root / "ZOBU.CFG");
    }
    std::vector<std::string> Pictures() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(background))
            names.push_back(e.path().filename().string());
        // A directory iterator gives names in no fixed order; sorted, they can be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST(BackgroundPicture, ChangeKeepsOneCopyAndRewritesTheConfiguration)
{
    Install in;
    WriteBytes(in.dir / "first.png", "first");
    WriteBytes(in.dir / "second.png", "second");

    EXPECT_EQ(ChangeBackground(in.root, in.cfg, in.dir / "first.png"), TBackgroundResult::Changed);
    EXPECT_EQ(in.Pictures(), std::vector<std::string>{"first.png"});
    EXPECT_EQ(ReadCfg(in.root / "ZOBU.CFG").BackgroundPath, CfgEntry(in.background / "first.png"));
    // Only the picture changes: the rewritten file must still carry the music entry.
    EXPECT_EQ(ReadCfg(in.root / "ZOBU.CFG").Music[0], in.cfg.Music[0]);

    EXPECT_EQ(ChangeBackground(in.root, in.cfg, in.dir / "second.png"), TBackgroundResult::Changed);
    EXPECT_EQ(in.Pictures(), std::vector<std::string>{"second.png"});

    // The picture that already is the background: left in place, nothing rewritten.
    fs::remove(in.root / "ZOBU.CFG");
    // ZOBU.CFG was removed just before, so rewriting it would bring the file back. Reading the
    // content afterwards shows that the picture was not copied over itself or deleted as the old
    // one.
    EXPECT_EQ(ChangeBackground(in.root, in.cfg, in.background / "second.png"), TBackgroundResult::Unchanged);
    EXPECT_EQ(ReadBytes(in.background / "second.png"), "second");
    EXPECT_FALSE(fs::exists(in.root / "ZOBU.CFG"));

    EXPECT_EQ(RestoreDefaultBackground(in.root, in.cfg), TBackgroundResult::Changed);
    EXPECT_EQ(in.Pictures(), std::vector<std::string>{"BackgroundPicture.jpg"});
    EXPECT_EQ(ReadCfg(in.root / "ZOBU.CFG").BackgroundPath, CfgEntry(in.background / "BackgroundPicture.jpg"));
}

TEST(BackgroundPicture, RestoreWhileTheDefaultIsShownCopiesAfresh)
{
    Install in;
    WriteBytes(in.background / "BackgroundPicture.jpg", "damaged");
    const TCfgData before = in.cfg;
    fs::remove(in.root / "ZOBU.CFG");
    // Unchanged speaks of the configured path, which already names the default. The bytes are
    // still copied again from ZOBU.BGP.
    EXPECT_EQ(RestoreDefaultBackground(in.root, in.cfg), TBackgroundResult::Unchanged);
    EXPECT_EQ(ReadBytes(in.background / "BackgroundPicture.jpg"), "default picture");
    EXPECT_EQ(in.cfg, before);
    EXPECT_FALSE(fs::exists(in.root / "ZOBU.CFG"));
}

TEST(BackgroundPicture, AnEditedConfigurationPointingElsewhereDeletesNothing)
{
    Install in;
    WriteBytes(in.dir / "precious.jpg", "user's own file");
    WriteBytes(in.dir / "new.png", "new");
    for (int restore = 0; restore < 2; ++restore) {
        // Set again in each pass, because the change in pass 0 moves the path to new.png before
        // pass 1 restores the default.
        in.cfg.BackgroundPath = CfgEntry(in.dir / "precious.jpg");
        const TBackgroundResult result = restore ? RestoreDefaultBackground(in.root, in.cfg)
                                                 : ChangeBackground(in.root, in.cfg, in.dir / "new.png");
        EXPECT_EQ(result, TBackgroundResult::Changed) << restore;
        EXPECT_EQ(ReadBytes(in.dir / "precious.jpg"), "user's own file") << restore;
    }
    // A configured path that climbs out of Background is not inside it.
    EXPECT_FALSE(InBackgroundFolder(in.root, in.background / ".." / ".." / "precious.jpg"));
    WriteBytes(in.dir / "x.png", "x");
    // Where a backslash is no separator, the last part of this path is the whole name "..\x.png".
    // Such a name is refused, not shortened to x.png.
    EXPECT_EQ(ChangeBackground(in.root, in.cfg, in.dir / "..\\x.png"), TBackgroundResult::Refused);
}
