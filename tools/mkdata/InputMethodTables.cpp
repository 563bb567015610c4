/*
 * Turns a Wubi dictionary into one sorted list of codes and writes it as two tables in different
 * formats, together with a configuration file. WriteInputMethod reads the dictionary once and
 * hands the same entries to both table writers. They keep the order they are given, so the sorting
 * in ImeEntries decides the order in both files.
 */
#include "InputMethodTables.h"

#include "OutputFile.h"
#include "Utf8.h"
#include "WubiDict.h"

#include "platform/core/Cp936.h"

#include <algorithm>
#include <tuple>

namespace zobu::mkdata {
namespace {

const char* const WubiSource = "/usr/share/rime-data/wubi86.dict.yaml";

// Characters above U+FFFF are refused before the cast to one UTF-16 unit could cut them. ASCII
// skips the conversion test, since a real question mark would look like the "?" that marks a
// failure.
bool InCodePage(std::u32string_view text)
{
    for (char32_t c : text)
        if (c > 0xFFFF || (c >= 0x80 && Utf16UnitToCp936(static_cast<char16_t>(c)) == "?"))
            return false;
    return true;
}

} // namespace

std::vector<ImeEntry> ImeEntries(const WubiDict& dict)
{
    std::vector<ImeEntry> entries;
    for (const auto& [c, codes] : dict.chars) {
        if (!InCodePage(std::u32string(1, c)))
            continue;
        entries.push_back({codes.full, EncodeUtf8(c), static_cast<long long>(codes.weight)});
        // Without this test a character whose two codes are equal would be listed twice.
        if (codes.shortCode != codes.full)
            entries.push_back({codes.shortCode, EncodeUtf8(c), static_cast<long long>(codes.weight)});
    }
    for (const auto& [word, code] : dict.words)
        if (InCodePage(word))
            entries.push_back({code.code, EncodeUtf8(word), static_cast<long long>(code.weight)});
    // Swapping a and b for the weight alone sorts it downwards while code and text go upwards:
    // under one code, weight 900 comes before 20. The text settles ties, so the order does not
    // depend on the dictionary's containers.
    std::sort(entries.begin(), entries.end(), [](const ImeEntry& a, const ImeEntry& b) {
        return std::tie(a.code, b.weight, a.text) < std::tie(b.code, a.weight, b.text);
    });
    return entries;
}

// In the rules p21 is the first key of the second character, and n11 the first key of the last
// one. Two characters coded abcd and efgh thus make the word code abef.
std::string FcitxTable(const std::vector<ImeEntry>& entries)
{
    // Words are coded from their characters' full codes: two characters take two
    // keys each, three take one, one and two, four and more the first of the first
    // three and of the last.
    std::string out = "KeyCode=abcdefghijklmnopqrstuvwxy\nLength=4\n"
                      "[Rule]\ne2=p11+p12+p21+p22\ne3=p11+p21+p31+p32\na4=p11+p21+p31+n11\n[Data]\n";
    for (const ImeEntry& e : entries)
        out += e.code + ' ' + e.text + '\n';
    return out;
}

// z can be the matching key because the table declares only a to y as code keys.
std::string FcitxConfig()
{
    return std::string("[InputMethod]\nName=") + ImeName
        + "\nIcon=fcitx-wubi\nLabel=松\nLangCode=zh_CN\nAddon=table\nConfigurable=True\n\n"
          "[Table]\nFile=table/korin.main.dict\nOrderPolicy=Freq\nNoSortInputLength=2\nAutoSelect=True\n"
          "AutoSelectLength=-1\nNoMatchAutoSelectLength=-1\nHint=True\nMatchingKey=z\nUseFullWidth=True\n"
          "AutoPhraseLength=4\nSaveAutoPhraseAfter=3\n\n[Table/PrevPage]\n0=minus\n1=Up\n\n[Table/NextPage]\n0=equal\n1=Down\n";
}

// The word rules are those of FcitxTable in another notation, with p-11 for n11; change both
// together.
std::string IbusTableSource(const std::vector<ImeEntry>& entries)
{
    std::string out = std::string("### ") + ImeName + ": the Wubi input method of ZOBU2005\n"
        "SCIM_Generic_Table_Phrase_Library_TEXT\nVERSION_1_0\n\nBEGIN_DEFINITION\n"
        "LICENSE = LGPL-3.0-or-later\nUUID = 6f0a4d52-2005-4b17-9c1e-4b6f52a0b517\nSERIAL_NUMBER = 20051517\n"
        "ICON = ibus-table.svg\nSYMBOL = 松\nNAME = " + ImeName + "\nNAME.zh_CN = " + ImeName + "\n"
        "DESCRIPTION = Wubi 86 input method of the ZOBU2005 typing tutor\nLANGUAGES = zh_CN\n"
        "AUTHOR = ZOBU2005\nSTATUS_PROMPT = 松\nVALID_INPUT_CHARS = abcdefghijklmnopqrstuvwxy\n"
        "LAYOUT = us\nMAX_KEY_LENGTH = 4\nAUTO_COMMIT = FALSE\nAUTO_SELECT = FALSE\n"
        "DEF_FULL_WIDTH_PUNCT = TRUE\nDEF_FULL_WIDTH_LETTER = FALSE\nUSER_CAN_DEFINE_PHRASE = TRUE\n"
        "PINYIN_MODE = FALSE\nDYNAMIC_ADJUST = TRUE\n"
        "RULES = ce2:p11+p12+p21+p22;ce3:p11+p21+p31+p32;ca4:p11+p21+p31+p-11\n"
        "SELECT_KEYS = 1,2,3,4,5,6,7,8,9\nEND_DEFINITION\n\nBEGIN_TABLE\n";
    // Negative weights are written as 0, but their entries keep the place the sort gave them.
    for (const ImeEntry& e : entries)
        out += e.code + '\t' + e.text + '\t' + std::to_string(std::max(0LL, e.weight)) + '\n';
    return out + "END_TABLE\n";
}

void WriteInputMethod(const std::filesystem::path& installDir)
{
    const std::vector<ImeEntry> entries = ImeEntries(ReadWubiDict(WubiSource));
    WriteIfChanged(installDir / "KORIN.MB", FcitxTable(entries));
    WriteIfChanged(installDir / "KORINNT.IME", FcitxConfig());
    WriteIfChanged(installDir / "KORIN9X.IME", IbusTableSource(entries));
}

} // namespace zobu::mkdata
