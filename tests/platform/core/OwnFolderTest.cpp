/*
 * Checks that changes made through the program's folders stay inside them when links are involved.
 * The first test plants a link to an outside folder, runs one operation per case, and compares the
 * outside tree before and after. The second reaches the folder itself through a link, which must
 * keep working. Together they separate a link inside the folder, which is refused or handled as a
 * link, from one on the way to it.
 */
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"
#include "platform/core/Registry.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "common/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zobu;
namespace fs = std::filesystem;

// Opening a key and writing a value makes the store change its database, so the cases cover real
// writes and not just the opening.
void Store(Registry& reg)
{
    reg.OpenKey("SOFTWARE\\Test", true);
    reg.WriteString("v", "x");
}

// A link planted in one of the program's folders, pointing at a file or folder outside: every
// write, rename and delete is refused there or acts on the link itself, and nothing outside changes.
TEST(OwnFolder, PlantedLinksLeadNoChangeOutside)
{
    struct Case {
        const char* what;
        const char* link;   // planted in the folder, pointing at outside/<target>
        const char* target;
        std::function<void(const fs::path& folder)> run;
        // True if the operation must throw. The two cases with false finish normally and make
        // their own checks inside run.
        bool refused;
    };
    // An empty target makes the link point at the outside folder itself, for the cases where a
    // sub-folder is the link.
    const Case cases[] = {
        {"atomic write", "ZOBU.CFG", "victim", [](const fs::path& f) { WriteFileAtomically(f / "ZOBU.CFG", "new"); }, true},
        {"copy into the folder", "copy.jpg", "victim",
         [](const fs::path& f) { CopyIntoFolder(f / "source", OwnFolder(f), "copy.jpg"); }, true},
        {"sub-folder a link", "Background", "",
         [](const fs::path& f) { OwnFolder(f, "Background", true); }, true},
        {"deeper sub-folder a link", "Background", "",
         [](const fs::path& f) { OwnFolder(f, "Background/inner", true); }, true},
        {"delete removes the link only", "old.jpg", "victim",
         [](const fs::path& f) { EXPECT_TRUE(OwnFolder(f).Remove("old.jpg")); EXPECT_FALSE(fs::is_symlink(f / "old.jpg")); },
         false},
        {"entry through a linked folder is not ours", "Background", "",
         [](const fs::path& f) { EXPECT_FALSE(OwnFolder(f).EntryOf(f / "Background/victim")); }, false},
        {"settings store a link", "registry.sqlite", "store.sqlite",
         [](const fs::path& f) { Registry reg(f / "registry.sqlite"); Store(reg); }, true},
        {"settings journal a link", "registry.sqlite-journal", "victim",
         [](const fs::path& f) { Registry reg(f / "registry.sqlite"); Store(reg); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir / "install";
        const fs::path outside = dir / "outside";
        fs::create_directories(folder);
        fs::create_directories(outside);
        WriteBytes(outside / "victim", "someone else's file");
        WriteBytes(folder / "source", "ours");
        { Registry store(outside / "store.sqlite"); }
        // The outside store was created and closed in its own scope before this, so the link leads
        // to a finished database.
        fs::create_symlink(outside / c.target, folder / c.link);
        // Taken after all the preparation, so that any difference later comes from the operation
        // alone.
        const auto before = TreeSnapshot(outside);
        bool refused = false;
        try {
            c.run(folder);
        } catch (const ZobuError& e) {
            // The message must name the symbolic link. A ZobuError for another reason, such as a
            // failed open, leaves refused false and fails the case, so it can't pass as a refusal.
            refused = std::string(e.what()).find("符号链接") != std::string::npos;
            EXPECT_TRUE(refused) << e.what();
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(TreeSnapshot(outside), before);
    }
}

// The folder's own entries are written as before, through a folder path that itself passes links.
TEST(OwnFolder, WritesInsideAFolderReachedThroughALink)
{
    TempDir dir;
    fs::create_directories(dir / "real/Background");
    // The link is the folder's own path here, not an entry in it, so the writes below must go
    // through and arrive under "real".
    fs::create_directory_symlink(dir / "real", dir / "via");
    WriteBytes(dir / "source", "picture");
    const OwnFolder background(dir / "via", "Background");
    CopyIntoFolder(dir / "source", background, "copy.jpg");
    WriteFileAtomically(dir / "via/ZOBU.CFG", "cfg");
    EXPECT_EQ(ReadBytes(dir / "real/Background/copy.jpg"), "picture");
    EXPECT_EQ(ReadBytes(dir / "real/ZOBU.CFG"), "cfg");
    // The folder was opened by way of "via" but the path asked about goes by way of "real". It is
    // still recognised as an entry, so comparing the path texts would not be enough.
    EXPECT_EQ(background.EntryOf(dir / "real/Background/copy.jpg"), "copy.jpg");
    EXPECT_TRUE(background.Remove("copy.jpg"));
    EXPECT_FALSE(fs::exists(dir / "real/Background/copy.jpg"));
    // The store must open and write through the linked folder too; a refusal would throw and fail
    // the test.
    Registry reg(dir / "via/registry.sqlite");
    Store(reg);
}

} // namespace
