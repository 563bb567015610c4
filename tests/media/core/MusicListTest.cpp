#include "media/core/MusicList.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "media/core/BackgroundFolder.h"

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

struct Install {
    TempDir dir;
    fs::path root = dir / "install";
    fs::path background = root / "Background";
    fs::path chosen = dir / "chosen";
    Install()
    {
        fs::create_directories(background);
        fs::create_directories(chosen);
        for (int k = 1; k <= 8; ++k)
            WriteBytes(root / ("ZOBU.MU" + std::to_string(k)), "default " + std::to_string(k));
    }
    // A chosen file with its own content.
    fs::path Chosen(const std::string& name, const std::string& bytes = "new")
    {
        WriteBytes(chosen / name, bytes);
        return chosen / name;
    }
    // A listed copy in Background.
    fs::path Copy(const std::string& name)
    {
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
    AddMusic(in.root, list, {in.Chosen("a.mid", "replaced")});
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(ReadBytes(in.background / "a.mid"), "replaced");

    // Twelve chosen with three listed: six are added, in the chooser's order.
    MusicList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(in.Chosen("m" + std::to_string(i) + ".mid"));
    AddMusic(in.root, list, twelve);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[3], in.background / "m1.mid");
    EXPECT_EQ(list[8], in.background / "m6.mid");
    EXPECT_TRUE(fs::exists(in.background / "m6.mid"));
    EXPECT_FALSE(fs::exists(in.background / "m7.mid"));
}

TEST(MusicList, NamesThatCannotBeACopyAreRefused)
{
    Install in;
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
    AddMusic(in.root, list, {in.Chosen("..\\evil.mid"), in.Chosen("link.mid"), in.Chosen("ok.mid")});
    EXPECT_EQ(list, MusicList{in.background / "ok.mid"});
    EXPECT_FALSE(fs::exists(in.dir / "outside.mid"));
}

TEST(MusicList, DeleteAndRestoreDeleteOnlyInsideBackground)
{
    Install in;
    const fs::path outside = in.Chosen("elsewhere.mid");
    MusicList list{outside, in.Copy("a.mid"), in.Copy("b.mid")};

    DeleteMusic(in.root, list, 0); // a path from an edited ZOBU.CFG: dropped, not deleted
    EXPECT_TRUE(fs::exists(outside));
    DeleteMusic(in.root, list, 0);
    EXPECT_FALSE(fs::exists(in.background / "a.mid"));
    EXPECT_EQ(list, MusicList{in.background / "b.mid"});

    list.insert(list.begin(), outside);
    WriteBytes(in.background / "LYZMUSIC2.MID", "stale, not listed");
    RestoreDefaultMusic(in.root, list);
    ASSERT_EQ(list.size(), 8u);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(list[static_cast<size_t>(k - 1)], in.background / ("LYZMUSIC" + std::to_string(k) + ".MID"));
        EXPECT_EQ(ReadBytes(list[static_cast<size_t>(k - 1)]), "default " + std::to_string(k));
    }
    EXPECT_FALSE(fs::exists(in.background / "b.mid"));
    EXPECT_TRUE(fs::exists(outside));
}
