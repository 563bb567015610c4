/*
 * Hashes and checks the administrator password with libsodium and reads the default one from the
 * installation folder. Both hashing functions call InitSodium first and work on plain bytes, which
 * PasswordBytes produces from typed text.
 */
#include "admin/core/PasswordHash.h"

#include "platform/core/Errors.h"
#include "platform/core/PathText.h"

#include <sodium.h>

#include <fstream>

namespace zobu {
namespace {

void InitSodium()
{
    // The static runs sodium_init once; it returns 1 when the library was already initialised,
    // hence >= 0.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw ZobuError("libsodium cannot be initialised");
}

} // namespace

std::string PasswordBytes(const QString& typed)
{
    return TextToCp936(typed);
}

// Each call draws a new salt, so hashing one password twice gives different texts; compare through
// PasswordMatches, not with ==.
std::string HashPassword(std::string_view password)
{
    InitSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw ZobuError("not enough memory to hash the password");
    return out;
}

bool PasswordMatches(std::string_view typed, std::string_view stored)
{
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    InitSodium();
    // A string_view need not end in a zero, which the verify function relies on.
    const std::string text(stored); // zero-terminated copy
    return crypto_pwhash_str_verify(text.c_str(), typed.data(), typed.size()) == 0;
}

std::string DefaultAdminPassword(const std::filesystem::path& installDir)
{
    const auto file = installDir / kAdminPasswordFile;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line))
        throw FileError("无法读取默认管理员密码文件 " + file.string()
                        + "。设置中还没有管理员密码，需要用它设定。请重新安装后再行使用！");
    // Line endings of CR LF and trailing blanks are not part of the password: "abc \r" becomes
    // "abc".
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    if (line.empty() || line.size() > 8)
        throw FileError("文件 " + file.string() + " 中的默认密码无效");
    return line;
}

} // namespace zobu
