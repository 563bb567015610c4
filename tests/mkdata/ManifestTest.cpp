#include "OutputFile.h"
#include "Stamp.h"

#include "admin/core/InstallManifest.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

using namespace zobu::mkdata;
namespace fs = std::filesystem;

// The manifest lists what the generators wrote into the installation folder (through either
// writer, in sub-folders too), the names the build places there and itself; a file
// written elsewhere is not listed.
TEST(Manifest, ListsWhatWasWrittenIntoTheFolderAndWhatTheBuildPlaces)
{
    TempDir install, elsewhere;
    WriteIfChanged(install / "ZOBU.FSW", "codes");
    WriteIfChanged(install / "ZOBU.FSW", "codes"); // unchanged: still one of the data set
    WriteFileBytes(install / "Lesson.Dat", "text");
    WriteIfChanged(install / "Help/index.html", "<html>");
    WriteIfChanged(elsewhere / "toc.hhc", "build only");
    WriteManifest(install.path(), {"ZOBU2005", ".mkdata-stamp"});

    const auto names = zobu::ReadManifest(install.path());
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (std::vector<fs::path>{".mkdata-stamp", "Help/index.html", "Lesson.Dat", zobu::kManifestName,
                                             "ZOBU.FSW", "ZOBU2005"}));
}
