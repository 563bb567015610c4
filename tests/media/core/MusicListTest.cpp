/*
 * Adds, deletes and restores music in a temporary installation and checks the list together with
 * the files in Background. AddMusic takes chosen files from anywhere, copies the loadable ones
 * under their base names and appends the copies to the list, up to nine. Deleting and restoring
 * may remove files only inside Background, even when the list names others.
 */
#include "media/core/MusicList.h"

#include "common/FileBytes.h"
#include "common/SoundFiles.h"
#include "common/TempDir.h"
#include "media/core/BackgroundFolder.h"

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// An installation folder whose name code page 936 cannot hold.
struct Install {
    TempDir dir;
    fs::path root = dir / "설치";
    fs::path background = root / "Background";
    fs::path chosen = dir / "chosen";
    Install()
    {
        fs::create_directories(background);
        fs::create_directories(chosen);
        for (int k = 1; k <= 8; ++k)
            WriteBytes(root / ("ZOBU.MU" + std::to_string(k)), "default " + std::to_string(k));
    }
    // A chosen file with its own content, a MIDI piece unless told.
    fs::path Chosen(const std::string& name, const std::string& bytes = soundfiles::Midi(100))
    {
        // The name is used as given, so a test can pass one with a backslash in it, and the chosen
        // file keeps apart from any copy of the same name.
        WriteBytes(chosen / name, bytes);
        return chosen / name;
    }
    // A listed copy in Background.
    fs::path Copy(const std::string& name)
    {
        // This text is no MIDI piece; it only has to differ from what a test later writes over it.
        WriteBytes(background / name, "old " + name);
        return background / name;
    }
};

} // namespace

TEST(MusicList, AddCopiesByBaseNameAndKeepsNineAtMost)
{
    Install in;
    MusicList list{in.Copy("a.mid"), in.Copy("b.mid"), in.Copy("c.mid")};

    // The same name replaces its copy and adds no entry.
    const std::string replaced = soundfiles::Midi(200);
    EXPECT_TRUE(AddMusic(in.root, list, {in.Chosen("a.mid", replaced)}).empty());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(ReadBytes(in.background / "a.mid"), replaced);

    // Twelve chosen with three listed: six are added, in the chooser's order.
    MusicList twelve;
    // The chooser's order is not the order of the names, where m10.mid would come before m2.mid
    // and take one of the free places.
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(in.Chosen("m" + std::to_string(i) + ".mid"));
    // The returned list holds files that cannot be loaded. The six left out for want of room are
    // not among them, so it is empty.
    EXPECT_TRUE(AddMusic(in.root, list, twelve).empty());
    ASSERT_EQ(list.size(), 9u);
    // Three entries were there, so the 9 - 3 = 6 new ones take indexes 3 to 8, and m7.mid is not
    // even copied.
    EXPECT_EQ(list[3], in.background / "m1.mid");
    EXPECT_EQ(list[8], in.background / "m6.mid");
    EXPECT_TRUE(fs::exists(in.background / "m6.mid"));
    EXPECT_FALSE(fs::exists(in.background / "m7.mid"));
}

TEST(MusicList, NamesThatCannotBeACopyAreRefused)
{
    Install in;
    // The link's target does not exist yet, so a write that followed the link would create
    // outside.mid, which the last check looks for.
    fs::create_symlink(in.dir / "outside.mid", in.background / "link.mid");
    const struct {
        const char* what;
        fs::path chosen;
    } cases[] = {
        {"dot dot", in.chosen / ".."},
        {"backslash", in.Chosen("..\\evil.mid")},
        {"a link in Background", in.Chosen("link.mid")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(BackgroundCopyPath(in.root, c.chosen)) << c.what;
    MusicList list;
    // Refused names are passed over without being reported, and the good file behind them is still
    // added.
    EXPECT_TRUE(AddMusic(in.root, list, {in.Chosen("..\\evil.mid"), in.Chosen("link.mid"), in.Chosen("ok.mid")}).empty());
    EXPECT_EQ(list, MusicList{in.background / "ok.mid"});
    EXPECT_FALSE(fs::exists(in.dir / "outside.mid"));
}

TEST(MusicList, FilesThePlayerCannotLoadAreNeitherCopiedNorListed)
{
    Install in;
    const std::string midi = soundfiles::Midi(100);
    const fs::path listed = in.background / "listed.mid";
    WriteBytes(listed, midi);
    MusicList list{listed};
    // The content decides, not the extension: a wave file named .mid and a piece lacking its last
    // five bytes are refused like plain text.
    const MusicList bad{
        in.Chosen("text.mid", "just some text, renamed\n"),
        in.Chosen("empty.mid", ""),
        in.Chosen("cut.mid", midi.substr(0, midi.size() - 5)),
        in.Chosen("sound.mid", soundfiles::Wave(50)),
        in.Chosen("listed.mid", "text over a listed piece"),
        in.chosen / "missing.mid",
    };
    MusicList chosen = bad;
    // The good file goes between bad ones, so a refusal must not stop the rest, and the bad ones
    // must be returned in the order chosen.
    chosen.insert(chosen.begin() + 2, in.Chosen("good.mid"));
    EXPECT_EQ(AddMusic(in.root, list, chosen), bad);
    EXPECT_EQ(list, (MusicList{listed, in.background / "good.mid"}));
    // listed.mid shares its name with an existing copy, so the new file has to be checked before
    // anything is overwritten.
    EXPECT_EQ(ReadBytes(listed), midi);
    for (const fs::path& file : bad) {
        if (file.filename() != "listed.mid") {
            EXPECT_FALSE(fs::exists(in.background / file.filename())) << file;
        }
    }
}

TEST(MusicList, ListSurvivesTheRecordAndItsFile)
{
    Install in;
    // The folder's name does not fit code page 936 but the file names do, so the list must survive
    // both the record and the file.
    const MusicList list{in.background / "LYZMUSIC1.MID", in.background / "歌.mid"};
    TCfgData cfg;
    SetMusic(cfg, list);
    EXPECT_EQ(MusicOf(cfg), list);
    WriteCfg(cfg, in.root / "ZOBU.CFG");
    EXPECT_EQ(MusicOf(ReadCfg(in.root / "ZOBU.CFG")), list);
}

TEST(MusicList, DeleteAndRestoreDeleteOnlyInsideBackground)
{
    Install in;
    const fs::path outside = in.Chosen("elsewhere.mid");
    MusicList list{outside, in.Copy("a.mid"), in.Copy("b.mid")};

    DeleteMusic(in.root, list, 0); // a path from an edited ZOBU.CFG: dropped, not deleted
    EXPECT_TRUE(fs::exists(outside));
    // Index 0 is a.mid now, since the entry before it has been dropped.
    DeleteMusic(in.root, list, 0);
    EXPECT_FALSE(fs::exists(in.background / "a.mid"));
    EXPECT_EQ(list, MusicList{in.background / "b.mid"});

    list.insert(list.begin(), outside);
    // A leftover under a default's name must be replaced by the default's content, listed or not.
    WriteBytes(in.background / "LYZMUSIC2.MID", "stale, not listed");
    RestoreDefaultMusic(in.root, list);
    ASSERT_EQ(list.size(), 8u);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(list[static_cast<size_t>(k - 1)], in.background / ("LYZMUSIC" + std::to_string(k) + ".MID"));
        EXPECT_EQ(ReadBytes(list[static_cast<size_t>(k - 1)]), "default " + std::to_string(k));
    }
    // b.mid was listed and lay in Background, so the restore removed it; the outside file only
    // lost its place in the list.
    EXPECT_FALSE(fs::exists(in.background / "b.mid"));
    EXPECT_TRUE(fs::exists(outside));
}
