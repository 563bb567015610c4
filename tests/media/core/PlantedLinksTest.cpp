// Links planted in the installation lead no write, rename or delete out of it.
#include "media/core/BackgroundFolder.h"
#include "media/core/BackgroundPicture.h"
#include "media/core/CfgPaths.h"
#include "media/core/DefaultMedia.h"
#include "media/core/MusicList.h"

#include "common/FileBytes.h"
#include "common/SoundFiles.h"
#include "common/TempDir.h"
#include "common/TreeSnapshot.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zobu;
namespace fs = std::filesystem;

TEST(PlantedLinks, MediaChangesStayInsideTheInstallation)
{
    // A case is two steps on a freshly laid out installation: plant puts a link into it, and run
    // makes one media change that would reach through that link.
    struct Case {
        const char* what;
        std::function<void(const fs::path& root, const fs::path& outside)> plant;
        std::function<void(const fs::path& root, TCfgData& cfg, const fs::path& outside)> run;
    };
    // Background itself becomes a link to the outside folder, so Background/victim.jpg now names
    // someone else's file.
    const auto linkBackground = [](const fs::path& root, const fs::path& outside) {
        fs::remove_all(root / "Background");
        fs::create_directory_symlink(outside, root / "Background");
    };
    const Case cases[] = {
        {"start-up repair, picture a link",
         [](const fs::path& root, const fs::path& outside) {
             // The link bears the very name the default picture is copied to, so a copy that
             // followed it would overwrite victim.jpg.
             fs::create_symlink(outside / "victim.jpg", root / "Background/BackgroundPicture.jpg");
         },
         [](const fs::path& root, TCfgData& cfg, const fs::path&) { RestoreDefaultMedia(root, cfg); }},
        {"start-up repair, Background a link", linkBackground,
         [](const fs::path& root, TCfgData& cfg, const fs::path&) { RestoreDefaultMedia(root, cfg); }},
        {"ZOBU.CFG a link",
         [](const fs::path& root, const fs::path& outside) {
             // A link cannot be created under a name that is taken, so the real file goes first.
             fs::remove(root / "ZOBU.CFG");
             fs::create_symlink(outside / "victim.jpg", root / "ZOBU.CFG");
         },
         [](const fs::path& root, TCfgData& cfg, const fs::path&) { WriteCfg(cfg, root / "ZOBU.CFG"); }},
        {"background change, Background a link", linkBackground,
         [](const fs::path& root, TCfgData& cfg, const fs::path& outside) {
             // Two things could go wrong here: new.png could be copied into the outside folder,
             // and the old picture, which is really victim.jpg, could be deleted.
             cfg.BackgroundPath = CfgEntry(root / "Background/victim.jpg");
             ChangeBackground(root, cfg, outside.parent_path() / "new.png");
         }},
        {"old picture deleted, Background a link", linkBackground,
         [](const fs::path& root, TCfgData&, const fs::path&) {
             DeleteBackgroundFile(root, root / "Background/victim.jpg");
             // By its text the path lies in Background, but the folder is a link, so the answer
             // must be no.
             EXPECT_FALSE(InBackgroundFolder(root, root / "Background/victim.jpg"));
         }},
        {"music added, Background a link", linkBackground,
         [](const fs::path& root, TCfgData&, const fs::path& outside) {
             MusicList list;
             (void)AddMusic(root, list, {outside.parent_path() / "new.mid"});
         }},
        {"music restored, Background a link", linkBackground,
         [](const fs::path& root, TCfgData&, const fs::path&) {
             // A restore deletes listed copies and then writes eight new ones; through the link,
             // both would happen in the outside folder.
             MusicList list{root / "Background/victim.jpg"};
             RestoreDefaultMusic(root, list);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path root = dir / "install";
        const fs::path outside = dir / "outside";
        fs::create_directories(root / "Background");
        fs::create_directories(outside);
        // Everything is laid out before the link is planted, so these writes go to real files and
        // folders.
        WriteBytes(outside / "victim.jpg", "someone else's file");
        WriteBytes(dir / "new.png", "\x89PNG");
        WriteBytes(dir / "new.mid", soundfiles::Midi(1000));
        WriteBytes(root / "ZOBU.BGP", "default picture");
        for (int k = 1; k <= 8; ++k)
            WriteBytes(root / ("ZOBU.MU" + std::to_string(k)), "music");
        TCfgData cfg;
        WriteCfg(cfg, root / "ZOBU.CFG");
        c.plant(root, outside);
        // Taken after planting and just before the change, so that a difference can only come from
        // run.
        const auto before = TreeSnapshot(outside);
        // A change may either throw LinkRefused or end without an error; what counts is the
        // comparison after it. Any other exception fails the test.
        try {
            c.run(root, cfg, outside);
        } catch (const LinkRefused& e) {
            // A refusal has to name the symbolic link as its reason.
            EXPECT_NE(std::string(e.what()).find("符号链接"), std::string::npos) << e.what();
        }
        EXPECT_EQ(TreeSnapshot(outside), before);
    }
}
