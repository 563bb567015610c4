#pragma once
// The input method "松风五笔" that ships beside the program, made from the same
// Wubi code table as ZOBU.FSW:
//   KORIN.MB     the code table in the text format of fcitx5's table engine (libime)
//   KORINNT.IME  the fcitx5 input-method configuration for that table
//   KORIN9X.IME  the same table as an IBus table-engine source (ibus-table-createdb)
#include <filesystem>
#include <string>
#include <vector>

namespace zobu::mkdata {

struct WubiDict;

inline constexpr const char* ImeName = "松风五笔";

// One code of the table: what it types and how often that is wanted.
struct ImeEntry {
    std::string code;
    std::string text; // UTF-8
    long long weight = 0;
};

// Every character's full code and, where shorter, its short code, and every
// word's code, for text that code page 936 holds; sorted by code, then by
// weight from high to low, then by text.
std::vector<ImeEntry> ImeEntries(const WubiDict& dict);

std::string FcitxTable(const std::vector<ImeEntry>& entries);
std::string FcitxConfig();
std::string IbusTableSource(const std::vector<ImeEntry>& entries);

void WriteInputMethod(const std::filesystem::path& installDir);

} // namespace zobu::mkdata
