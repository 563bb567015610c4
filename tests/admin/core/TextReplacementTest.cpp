/*
 * Checks that replacing or restoring an installed text either succeeds as a whole or leaves the
 * folder as it was. The tests set up a temporary folder, call ReplaceText or RestoreText, and
 * compare the result code with the bytes on disk. A sorted folder listing reveals stray temporary
 * files, after a call and, through the progress callback, in the middle of one. Links and backups
 * are covered too, since both could lead a write to the wrong file.
 */
#include "admin/core/TextReplacement.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// The tests write Lesson.Dat by name and rely on it being the target of entry 0, so reordering the
// table breaks them.
const TReplaceableText& Article() { return ReplaceableTexts[0]; }

// Only the named files: no temporary file may stay behind in the folder.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // directory_iterator promises no order; without sorting, comparing the lists would depend on
    // the file system.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(TextReplacement, FailedReplacementsLeaveTheOldTextWhole)
{
    TempDir dir;
    const fs::path folder = dir / "install";
    fs::create_directory(folder);
    const std::string old = "\xb0\xa1\xb0\xa2";
    WriteBytes(folder / "Lesson.Dat", old);
    WriteBytes(dir / "small.txt", "\xb0\xa1\xb0");
    // The conversion drops the leading 12: these eight bytes become the six expected at the end of
    // the test.
    WriteBytes(dir / "good.txt", "12\xb0\xa1\xb0\xa2\xb0\xa3");
    // The length is given because the string would otherwise end at the zero byte, after two of
    // its seven bytes.
    WriteBytes(dir / "binary.bin", std::string("\xb0\xa1\0\x01\x02\xb0\xa2", 7));

    struct Case {
        const char* what;
        fs::path source;
        bool interrupt; // the user stops after the first step and confirms
        TConvertResult result;
    };
    const Case cases[] = {
        {"3 bytes", dir / "small.txt", false, TConvertResult::Failed},
        {"missing source", dir / "none.txt", false, TConvertResult::Failed},
        {"the text itself", folder / "Lesson.Dat", false, TConvertResult::Failed},
        {"interrupted and confirmed", dir / "good.txt", true, TConvertResult::Failed},
        {"no text", dir / "binary.bin", false, TConvertResult::NotText},
    };
    for (const Case& c : cases) {
        // Fresh for each case, since the callback below clears it through a reference and a
        // cleared flag would carry over into the next case.
        bool keep = true;
        TConvertReport report;
        report.Advanced = [&](std::uint64_t) {
            if (c.interrupt)
                keep = false;
        };
        report.ConfirmInterrupt = [] { return true; };
        EXPECT_EQ(ReplaceText(folder, Article(), c.source, keep, report), c.result) << c.what;
        // All cases share this folder, so the old bytes and the lone file name are checked after
        // each one, before the next case builds on them.
        EXPECT_EQ(ReadBytes(folder / "Lesson.Dat"), old) << c.what;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"Lesson.Dat"}) << c.what;
    }

    bool keep = true;
    // The same source was interrupted above and now goes through, so that failure came from the
    // interruption and not from its content.
    ASSERT_EQ(ReplaceText(folder, Article(), dir / "good.txt", keep), TConvertResult::Converted);
    EXPECT_EQ(ReadBytes(folder / "Lesson.Dat"), "\xb0\xa1\xb0\xa2\xb0\xa3");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"Lesson.Dat"});
}

// A replacement writes one temporary file beside the text, never a temporary of a temporary
// (which the stray-file cleanup of a later run would have to know about).
TEST(TextReplacement, OneTemporaryBesideTheText)
{
    TempDir dir;
    WriteBytes(dir / "Lesson.Dat", "\xb0\xa1\xb0\xa2");
    WriteBytes(dir / "good.txt", std::string(200000, 'a') + "\xb0\xa1\xb0\xa2");
    std::vector<std::string> seen;
    TConvertReport report;
    // Looks into the folder while the conversion is running, the moment when its temporary file
    // can be seen. The source lies in the same folder here, so its name is skipped along with the
    // target's.
    report.Advanced = [&](std::uint64_t) {
        for (const std::string& name : Names(dir.path()))
            if (name != "Lesson.Dat" && name != "good.txt")
                seen.push_back(name);
    };
    bool keep = true;
    ASSERT_EQ(ReplaceText(dir.path(), Article(), dir / "good.txt", keep, report), TConvertResult::Converted);
    // If nothing was seen, the loop below would check nothing and still pass.
    ASSERT_FALSE(seen.empty());
    for (const std::string& name : seen)
        EXPECT_TRUE(name.starts_with(".Lesson.Dat.") && name.find(".tmp.") == std::string::npos) << name;
}

// A link planted in a text's place is refused, not written through.
TEST(TextReplacement, APlantedLinkIsRefused)
{
    TempDir dir;
    fs::create_directories(dir / "install");
    fs::create_directories(dir / "outside");
    WriteBytes(dir / "outside/victim", "someone else's file");
    // With this file in place, the restore below is refused because of the link and does not end
    // as BackupMissing.
    WriteBytes(dir / "install/Lesson.Dam", "\xb0\xa1\xb0\xa2");
    WriteBytes(dir / "good.txt", "12\xb0\xa1\xb0\xa2\xb0\xa3");
    fs::create_symlink(dir / "outside/victim", dir / "install/Lesson.Dat");
    bool keep = true;
    EXPECT_EQ(ReplaceText(dir / "install", Article(), dir / "good.txt", keep), TConvertResult::Failed);
    EXPECT_EQ(RestoreText(dir / "install", Article()), TRestoreResult::Failed);
    // The link itself must survive as well: renaming a new file over it would spare the victim but
    // still fail here.
    EXPECT_TRUE(fs::is_symlink(dir / "install/Lesson.Dat"));
    EXPECT_EQ(ReadBytes(dir / "outside/victim"), "someone else's file");
}

TEST(TextReplacement, RestoreCopiesTheBackupAndNeverWritesIt)
{
    TempDir dir;
    const TReplaceableText& english = ReplaceableTexts[3];
    // In an empty folder the missing backup has a result of its own, distinct from Failed, and no
    // target is created.
    EXPECT_EQ(RestoreText(dir.path(), english), TRestoreResult::BackupMissing);
    EXPECT_FALSE(fs::exists(dir / english.Target));

    WriteBytes(dir / english.Backup, "shipped text");
    WriteBytes(dir / english.Target, "replaced");
    EXPECT_EQ(RestoreText(dir.path(), english), TRestoreResult::Restored);
    EXPECT_EQ(ReadBytes(dir / english.Target), "shipped text");
    EXPECT_EQ(ReadBytes(dir / english.Backup), "shipped text");

    // A source file that is the backup converts into the text; the backup stays as it was.
    bool keep = true;
    // Unlike the text itself, which the first test shows to be refused as a source, the backup is
    // allowed.
    ASSERT_EQ(ReplaceText(dir.path(), english, dir / english.Backup, keep), TConvertResult::Converted);
    EXPECT_EQ(ReadBytes(dir / english.Backup), "shipped text");
}
