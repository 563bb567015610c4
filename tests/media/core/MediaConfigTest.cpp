/*
 * Runs ReadMediaConfig on a fresh installation for each case and checks whether it takes ZOBU.CFG
 * as it stands or restores the default media and writes a new one.
 */
#include "media/core/MediaConfig.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zobu;
namespace fs = std::filesystem;

TEST(MediaConfig, ReadsTheFileOrRestoresTheDefaults)
{
    TCfgData mine;
    // Neither this picture nor the piece below is created here, so a readable configuration is
    // accepted without its files being there.
    mine.BackgroundPath = "/pictures/sky.jpg";
    mine.MusicCount = 1;
    mine.Music[0] = "/music/one.mid";
    TCfgData noMusic = mine;
    noMusic.MusicCount = 0;
    const struct {
        const char* name;
        std::optional<std::string> cfg; // none: no ZOBU.CFG
        bool restored;
    } cases[] = {
        {"readable", EncodeCfg(mine), false},
        {"missing", std::nullopt, true},
        {"damaged", "too short", true},
        {"no music", EncodeCfg(noMusic), true}, // a practice with music would have nothing to play
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir install;
        WriteBytes(install / "ZOBU.BGP", "picture");
        // One source is enough: the count is still 8 after a restore, because pieces that cannot
        // be copied stay listed.
        WriteBytes(install / "ZOBU.MU1", "music");
        if (c.cfg)
            WriteBytes(install / "ZOBU.CFG", *c.cfg);
        TCfgData data;
        ReadMediaConfig(install.path(), data);
        if (c.restored) {
            EXPECT_EQ(data.MusicCount, 8);
            EXPECT_EQ(ReadBytes(install / "Background" / "LYZMUSIC1.MID"), "music");
            EXPECT_EQ(ReadCfg(install / "ZOBU.CFG"), data);
        } else {
            EXPECT_EQ(data, mine);
            // No Background folder means that no default was copied on the way.
            EXPECT_FALSE(fs::exists(install / "Background"));
        }
    }
}
