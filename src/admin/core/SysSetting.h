#pragma once
// The user settings: thirteen values under one key of the machine's settings store.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zobu {

class Registry;

struct TSysSetting {
    int32_t LxTime = 0;   // seconds of a practice run
    int32_t TestTime = 0; // seconds of a test
    bool LxBackMusic = false;
    bool LxKeyMusic = false;
    bool TestMusicKey = false;
    bool AutoHelp = false;
    bool EnglishHelp = false;
    bool Desktop = false;
    bool QuickLaunch = false;
    bool StartMenu = false;
    bool Programs = false;
    std::string MyImeName; // code page 936
    std::string PassWord;  // hash text, never a clear password

    bool operator==(const TSysSetting&) const = default;
};

inline constexpr const char* kSettingsKey = "SOFTWARE\\Qovarin\\ZOBU 2000";
inline constexpr const char* kInternationalKey = "Control Panel\\International";
inline constexpr const char* kStoreFileName = "registry.sqlite";

// Where the settings live: the store file and, for a start without a stored password,
// where the installation's default administrator password comes from. It is asked for
// only then, so an installation that has lost it still starts while "PassWord" is stored.
struct SettingsPlace {
    std::filesystem::path storeFile;
    std::function<std::string()> defaultPassword;
};

// The store beside the program in installDir, with the installation's default password.
SettingsPlace InstallSettingsPlace(const std::filesystem::path& installDir);

// Creates missing values with their defaults, keeps existing ones, and writes the
// current user's regional values (Chinese, PRC) every time.
void InitSettings(const SettingsPlace& place);
// Makes the store usable as a start does: a damaged one, or one holding more than the
// store's tables, is moved aside (its new name is returned), then InitSettings. A
// "PassWord" that has to be created gets heldPasswordHash, the hash the program read
// earlier, and the installation's default only when that is empty: a store deleted or
// spoilt while the program runs does not take the administrator's password with it.
std::optional<std::filesystem::path> RecoverSettings(const SettingsPlace& place,
                                                     const std::string& heldPasswordHash = {});
TSysSetting LoadSettings(const std::filesystem::path& storeFile);
// Writes the record. An empty PassWord is not written (it would match no password
// and lock the administrator out); the stored one stays.
void SaveSettings(const std::filesystem::path& storeFile, const TSysSetting& s);
// Removes every value but "PassWord".
void DeleteSettings(const std::filesystem::path& storeFile);

// The two 32-bit values. The path is relative to the machine hive; an empty path
// means the key the registry object has open. ReadRegDword gives -1 when the key
// is missing and -2 when the value cannot be read into 4 bytes.
void WriteRegDword(Registry& reg, std::string_view path, std::string_view name, int32_t value);
int32_t ReadRegDword(Registry& reg, std::string_view path, std::string_view name);

// Text to integer as the switches are read: optional blanks, sign and decimal
// digits, nothing else. False when the text is not an integer.
bool ParseInteger(std::string_view text, int64_t& out);

} // namespace zobu
