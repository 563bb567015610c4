#pragma once
// The machine's settings store: hives, key paths, value names and typed values
// kept in one SQLite database. It stands in for the registry: a text value is
// REG_SZ (code page 936 bytes), a 32-bit number REG_DWORD (4 bytes, little-endian).
// Reading a value as the wrong type is an error, as it is in the registry.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace zobu {

enum class RegRoot { LocalMachine = 0, CurrentUser = 1 };

enum class RegType : int { Sz = 1, Binary = 3, Dword = 4, Qword = 11 };

// One connection to the store with one open key, like a registry object: open a
// key, work on its values, close it. Key paths use "\" and ignore ASCII case.
class Registry {
public:
    // Throws RegistryError when the store cannot be opened, its file is damaged or it
    // holds anything but the store's own tables.
    explicit Registry(const std::filesystem::path& storeFile, RegRoot root = RegRoot::LocalMachine);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Writes between Begin and Commit reach the store together or not at all; closing
    // the store without Commit drops them.
    void Begin();
    void Commit();

    void SetRoot(RegRoot root);
    RegRoot Root() const { return root_; }

    bool KeyExists(std::string_view path);
    // Creates the key and every missing key above it in one transaction.
    void CreateKey(std::string_view path);
    // Opens a key; creates it when canCreate is set. False when it does not exist.
    bool OpenKey(std::string_view path, bool canCreate);
    void CloseKey();
    bool HasOpenKey() const { return openKey_.has_value(); }

    // Values of the open key.
    bool ValueExists(std::string_view name);
    bool DeleteValue(std::string_view name);
    std::optional<RegType> ValueType(std::string_view name);
    // Throws RegistryError when the value is absent or not text.
    std::string ReadString(std::string_view name);
    void WriteString(std::string_view name, std::string_view value);
    void WriteDword(std::string_view name, int32_t value);
    // The raw query of a 4-byte buffer: empty when the value is absent or its data
    // does not fit in 4 bytes; the type is not checked.
    std::optional<int32_t> QueryDword(std::string_view name);
    void WriteRaw(std::string_view name, RegType type, std::string_view data);

private:
    std::optional<int64_t> FindKey(const std::string& path);
    int64_t OpenKeyId() const;
    std::optional<std::pair<int, std::string>> ReadValue(std::string_view name);
    void Exec(const char* sql);
    void CheckIntact(const std::filesystem::path& storeFile);

    sqlite3* db_ = nullptr;
    RegRoot root_;
    std::optional<int64_t> openKey_;
    std::string openPath_;
};

// True when the database holds the store's own tables or some of them, and nothing
// else: no other table, index, view or trigger. Throws RegistryError when it cannot
// be read.
bool HasOnlyStoreSchema(sqlite3* db);

// Normalises a key path: no leading or trailing "\", single separators.
std::string NormaliseKeyPath(std::string_view path);

} // namespace zobu
