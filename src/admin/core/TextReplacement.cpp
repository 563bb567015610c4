/*
 * Replaces a practice text by a converted file of the user's, or restores it from its backup. Both
 * functions take their file names from an entry of ReplaceableTexts and report the outcome as an
 * enum value. Neither looks at NeedsAdmin, so the caller must ask for the password first.
 */
#include "admin/core/TextReplacement.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"

namespace zobu {

namespace fs = std::filesystem;

const std::array<TReplaceableText, 4> ReplaceableTexts = {{
    {"Lesson.Dat", "Lesson.Dam", false, false, "文章练习文本", true},
    {"Test.Dat", "Test.Dam", false, true, "文章测试文本", true},
    {"ZOBU.OV2", "ZOBU.BV2", true, false, "英文中级练习文本", true},
    {"ZOBU.OV3", "ZOBU.BV3", true, false, "英文高级练习文本", false},
}};

namespace {

bool SameFile(const fs::path& a, const fs::path& b)
{
    // Compares the files themselves, so another spelling of the path or a link also matches. An
    // error, such as a missing target, counts as different.
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

} // namespace

TConvertResult ReplaceText(const fs::path& installDir, const TReplaceableText& text, const fs::path& source,
                           bool& keepConverting, const TConvertReport& report)
{
    // Converting a text into itself would succeed through the temporary file; it is refused
    // as it always was.
    if (SameFile(source, installDir / text.Target))
        return TConvertResult::Failed;
    return ConvertText(source, installDir / text.Target, text.English, keepConverting, report, TOnInterrupt::KeepOld);
}

TRestoreResult RestoreText(const fs::path& backupDir, const fs::path& installDir, const TReplaceableText& text)
{
    try {
        // Opened inside the try and before the backup is looked for, so an install folder that
        // cannot be opened gives Failed even when the backup is missing too.
        const OwnFolder folder(installDir);
        std::error_code ec;
        if (!fs::is_regular_file(backupDir / text.Backup, ec))
            return TRestoreResult::BackupMissing;
        CopyIntoFolder(backupDir / text.Backup, folder, text.Target);
    } catch (const FileError&) {
        return TRestoreResult::Failed;
    }
    return TRestoreResult::Restored;
}

} // namespace zobu
