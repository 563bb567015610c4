/*
 * Loads, saves, creates and deletes the program's settings in a registry-like store file.
 * InitSettings fills in missing values only, so it can run at every start without undoing choices,
 * and RecoverSettings does the same after setting a damaged store aside. The kSwitches table
 * drives creating, loading, saving and deleting alike, so a new switch needs a field and a table
 * row. ReadRegDword and WriteRegDword open and close the key themselves when given a path, which
 * sets the order of calls around them.
 */
#include "admin/core/SysSetting.h"

#include "admin/core/PasswordHash.h"
#include "platform/core/Cp936.h"
#include "platform/core/Registry.h"
#include "platform/core/StoreRecovery.h"

#include <array>
#include <limits>

namespace zobu {
namespace {

struct Switch {
    const char* name;
    // A pointer to member lets one loop reach each switch of any TSysSetting as s.*field.
    bool TSysSetting::*field;
    bool createdOn; // the default InitSettings writes; a missing value loads as on
};

// The nine switches in field order.
constexpr std::array<Switch, 9> kSwitches = {{
    {"LxBackMusic", &TSysSetting::LxBackMusic, true},
    {"LxKeyMusic", &TSysSetting::LxKeyMusic, true},
    {"TestMusicKey", &TSysSetting::TestMusicKey, true},
    {"AutoHelp", &TSysSetting::AutoHelp, true},
    {"EnglishHelp", &TSysSetting::EnglishHelp, true},
    {"Desktop", &TSysSetting::Desktop, true},
    {"Quick Launch", &TSysSetting::QuickLaunch, true},
    {"StartMenu", &TSysSetting::StartMenu, false},
    {"Programs", &TSysSetting::Programs, true},
}};

// Names are kept as code page 936 bytes, not UTF-8, in TSysSetting and the store alike.
std::string DefaultImeName() { return Utf8ToCp936("松风五笔"); }
std::string FallbackImeName() { return Utf8ToCp936("全拼输入法"); }

// Any integer other than 0 is on; a missing value or one that is not a number gives the fallback.
bool ReadBool(Registry& reg, const char* name, bool fallback)
{
    if (!reg.ValueExists(name))
        return fallback;
    int64_t n = 0;
    return ParseInteger(reg.ReadString(name), n) ? n != 0 : fallback;
}

std::string ReadText(Registry& reg, const char* name, const std::string& fallback)
{
    return reg.ValueExists(name) ? reg.ReadString(name) : fallback;
}

} // namespace

// Accepts leading blanks, one optional sign and then digits to the end: " -12" gives -12, while
// "", "-" and "12 " fail. out may have been changed even when the result is false.
bool ParseInteger(std::string_view text, int64_t& out)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
        // Lets 2147483648 through, one more than the int32_t maximum, because "-2147483648" is
        // valid; the final check refuses it without the minus. Stopping here also keeps value from
        // overflowing on long input.
        if (value > std::numeric_limits<int32_t>::max() + int64_t{1})
            return false;
    }
    out = negative ? -value : value;
    return out >= std::numeric_limits<int32_t>::min() && out <= std::numeric_limits<int32_t>::max();
}

// An empty path writes into the key the caller has open and leaves it open; a given path is
// created if needed and closed afterwards.
void WriteRegDword(Registry& reg, std::string_view path, std::string_view name, int32_t value)
{
    if (!path.empty()) {
        if (!reg.KeyExists(path))
            reg.CreateKey(path);
        reg.OpenKey(path, true);
    }
    reg.WriteDword(name, value);
    if (!path.empty())
        reg.CloseKey();
}

// Missing data is reported in the value itself: -1 for no key, -2 for no such value. LoadSettings
// passes these on in LxTime and TestTime.
int32_t ReadRegDword(Registry& reg, std::string_view path, std::string_view name)
{
    if (!path.empty()) {
        if (!reg.KeyExists(path))
            return -1;
        reg.OpenKey(path, false);
    }
    const auto v = reg.QueryDword(name);
    if (!v)
        return -2;
    if (!path.empty())
        reg.CloseKey();
    return *v;
}

// InitSettings; a missing "PassWord" gets heldPasswordHash unless that is empty.
static void InitWithPassword(const SettingsPlace& place, const std::string& heldPasswordHash)
{
    Registry reg(place.storeFile, RegRoot::LocalMachine);
    reg.OpenKey(kSettingsKey, true);
    for (const char* name : {"LxTime", "TestTime"}) {
        // The first letter picks the default: 3600 for LxTime, 300 for TestTime.
        if (!reg.ValueExists(name))
            WriteRegDword(reg, "", name, name[0] == 'L' ? 3600 : 300);
    }
    for (const Switch& s : kSwitches) {
        if (!reg.ValueExists(s.name))
            reg.WriteString(s.name, s.createdOn ? "1" : "0");
    }
    if (!reg.ValueExists("MyImeName"))
        reg.WriteString("MyImeName", DefaultImeName());
    // defaultPassword is called only when neither the store nor the caller has a password, so the
    // file behind it may be absent otherwise.
    if (!reg.ValueExists("PassWord"))
        reg.WriteString("PassWord",
                        heldPasswordHash.empty() ? HashPassword(place.defaultPassword()) : heldPasswordHash);
    reg.CloseKey();

    // Regional values of the current user: Chinese (PRC), rewritten at every start.
    reg.SetRoot(RegRoot::CurrentUser);
    reg.OpenKey(kInternationalKey, true);
    reg.WriteString("Locale", "00000804");
    const std::string geo = std::string(kInternationalKey) + "\\geo";
    reg.OpenKey(geo, true);
    reg.WriteString("nation", "45");
    reg.CloseKey();
}

SettingsPlace InstallSettingsPlace(const std::filesystem::path& installDir)
{
    // Captures a copy of installDir, as the function is called later.
    return {installDir / kStoreFileName, [installDir] { return DefaultAdminPassword(installDir); }};
}

void InitSettings(const SettingsPlace& place)
{
    InitWithPassword(place, {});
}

std::optional<std::filesystem::path> RecoverSettings(const SettingsPlace& place, const std::string& heldPasswordHash)
{
    // Must come before InitWithPassword, which opens the same path and writes the defaults there.
    auto aside = SetAsideDamagedStore(place.storeFile, std::chrono::system_clock::now());
    InitWithPassword(place, heldPasswordHash);
    return aside;
}

TSysSetting LoadSettings(const std::filesystem::path& storeFile)
{
    Registry reg(storeFile, RegRoot::LocalMachine);
    TSysSetting s;
    s.LxTime = ReadRegDword(reg, kSettingsKey, "LxTime");
    s.TestTime = ReadRegDword(reg, kSettingsKey, "TestTime");
    reg.CloseKey();
    // The two reads above opened the key on their own, so it is opened here for the remaining
    // values.
    if (!reg.OpenKey(kSettingsKey, false)) {
        // No key at all: every value takes its fallback.
        for (const Switch& sw : kSwitches)
            s.*sw.field = true;
        s.MyImeName = FallbackImeName();
        return s;
    }
    for (const Switch& sw : kSwitches)
        s.*sw.field = ReadBool(reg, sw.name, true);
    s.MyImeName = ReadText(reg, "MyImeName", FallbackImeName());
    // A missing password loads as an empty text, which SaveSettings does not write back.
    s.PassWord = ReadText(reg, "PassWord", "");
    reg.CloseKey();
    return s;
}

void SaveSettings(const std::filesystem::path& storeFile, const TSysSetting& s)
{
    Registry reg(storeFile, RegRoot::LocalMachine);
    reg.Begin(); // all values or none: a save cut short keeps the old settings
    reg.OpenKey(kSettingsKey, true);
    reg.CloseKey();
    WriteRegDword(reg, kSettingsKey, "LxTime", s.LxTime);
    WriteRegDword(reg, kSettingsKey, "TestTime", s.TestTime);
    reg.OpenKey(kSettingsKey, true);
    for (const Switch& sw : kSwitches)
        reg.WriteString(sw.name, s.*sw.field ? "1" : "0");
    reg.WriteString("MyImeName", s.MyImeName);
    // An empty PassWord leaves the stored hash as it is, so saving cannot blank the password.
    if (!s.PassWord.empty())
        reg.WriteString("PassWord", s.PassWord);
    reg.CloseKey();
    reg.Commit();
}

// Deletes the times, the switches and the name, but keeps PassWord and the key; a later
// InitSettings restores the defaults around that password.
void DeleteSettings(const std::filesystem::path& storeFile)
{
    Registry reg(storeFile, RegRoot::LocalMachine);
    if (!reg.OpenKey(kSettingsKey, false))
        return;
    for (const char* name : {"LxTime", "TestTime"})
        reg.DeleteValue(name);
    for (const Switch& sw : kSwitches)
        reg.DeleteValue(sw.name);
    reg.DeleteValue("MyImeName");
    reg.CloseKey();
}

} // namespace zobu
