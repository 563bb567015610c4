#include "media/core/MediaConfig.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

TEST(MediaConfig, ReadsTheFileOrRestoresTheDefaults)
{
    TCfgData mine;
    mine.BackgroundPath = "/pictures/sky.jpg";
    mine.MusicCount = 1;
    mine.Music[0] = "/music/one.mid";
    const struct {
        const char* name;
        const char* cfg; // nullptr: no ZOBU.CFG
        bool restored;
    } cases[] = {
        {"readable", "", false},
        {"missing", nullptr, true},
        {"damaged", "too short", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir install;
        WriteBytes(install / "ZOBU.BGP", "picture");
        WriteBytes(install / "ZOBU.MU1", "music");
        if (c.cfg)
            WriteBytes(install / "ZOBU.CFG", *c.cfg ? std::string(c.cfg) : EncodeCfg(mine));
        TCfgData data;
        ReadMediaConfig(install.path(), data);
        if (c.restored) {
            EXPECT_EQ(data.MusicCount, 8);
            EXPECT_EQ(ReadBytes(install / "Background" / "LYZMUSIC1.MID"), "music");
            EXPECT_EQ(ReadCfg(install / "ZOBU.CFG"), data);
        } else {
            EXPECT_EQ(data, mine);
            EXPECT_FALSE(fs::exists(install / "Background"));
        }
    }
}
