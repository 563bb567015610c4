#pragma once
// The four practice texts a user may replace from a file of their own, and their backups.
// A replacement converts the chosen file into a new file beside the text and renames it
// over the text only when the whole conversion succeeded, so a failed or interrupted
// replacement leaves the old text whole. Backups are only ever read.
#include "admin/core/ConvertText.h"

#include <array>
#include <filesystem>

namespace zobu {

struct TReplaceableText {
    const char* Target;   // in InstallDir
    const char* Backup;   // in InstallDir
    bool English;         // the English filter (printable ASCII) instead of the Chinese one
    bool NeedsAdmin;      // replacing or restoring asks for the administrator password
    const char* Name;     // the text's name in messages (UTF-8)
    bool FailureIsError;  // the failure message is an error box, else an information box
};

// Article practice, test, intermediate English, advanced English.
extern const std::array<TReplaceableText, 4> ReplaceableTexts;

// Converts source into target through a temporary file renamed over target on success.
// Anything but Converted leaves target unchanged: the conversion fails, is interrupted or
// finds no text, or source is the target itself.
TConvertResult ReplaceText(const std::filesystem::path& installDir, const TReplaceableText& text,
                           const std::filesystem::path& source, bool& keepConverting,
                           const TConvertReport& report = {});

enum class TRestoreResult { BackupMissing, Failed, Restored };

// Puts a copy of the backup in place of the text (again through a temporary file).
// The backup is read from backupDir.
TRestoreResult RestoreText(const std::filesystem::path& backupDir, const std::filesystem::path& installDir,
                           const TReplaceableText& text);
inline TRestoreResult RestoreText(const std::filesystem::path& installDir, const TReplaceableText& text)
{
    return RestoreText(installDir, installDir, text);
}

} // namespace zobu
