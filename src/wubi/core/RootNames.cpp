/*
 * Turns a key and root number, or a whole root code, into readable text from a fixed table.
 * RootNameOfCode parses the digits, builds the text of identification marks itself and leaves
 * ordinary roots to RootName.
 */
#include "wubi/core/RootNames.h"

#include "wubi/core/WubiKeys.h"

#include <array>

namespace zobu {

namespace {

// In WubiKeys order, each key's roots by number. Roots whose character lies outside the
// common fonts (the supplementary planes, the stroke block) go by a description.
const std::array<std::array<std::string_view, kMaxRootsPerKey>, kWubiKeyCount> kNames{{
    {"王", "⺩", "龶", "戋", "五", "一"},
    {"土", "士", "二", "干", "十", "寸", "雨", "⻗"},
    {"大", "犬", "三", "羊底", "⺶", "古", "石", "厂", "丆", "左字头", "镸"},
    {"木", "丁", "西", "覀"},
    {"工", "戈", "弋", "艹", "廿", "卄", "廾", "匚", "匸", "七"},
    {"目", "具上", "丨", "上", "止", "龰", "卜", "⺊", "虍头", "皮头"},
    {"日", "曰", "早", "虫", "刂", "两竖", "⺜"},
    {"口", "川", "三竖"},
    {"田", "甲", "囗", "四", "罒", "⺲", "⺫", "皿", "车", "力"},
    {"山", "由", "贝", "冂", "几", "⺇", "骨头"},
    {"禾", "竹", "⺮", "丿", "撇横", "彳", "攵", "夂", "夊"},
    {"白", "手", "扌", "龵", "斤", "后字头", "牛头", "气头", "双撇"},
    {"月", "⺼", "彡", "乃", "用", "爫", "豕", "豕底", "衣底", "舟中"},
    {"人", "亻", "八", "人字头", "癶", "祭头"},
    {"金", "钅", "釒", "勹", "⺈", "角字头", "鱼头", "乂", "犭留叉", "儿", "夕", "氏无七"},
    {"言", "讠", "高头", "文", "方", "广", "亠", "丶", "捺", "隹右"},
    {"立", "辛", "丷", "䒑", "冫", "丬", "六", "门", "疒"},
    {"水", "氵", "氺", "小", "⺌", "⺍"},
    {"火", "灬", "米", "业头", "亦底"},
    {"之", "辶", "廴", "宀", "冖", "礻头", "衤头"},
    {"已", "巳", "己", "乙", "乚", "乛", "左框", "尸", "心", "忄", "㣺", "羽"},
    {"子", "孑", "了", "也", "耳", "阝", "卩", "㔾", "凵", "巜"},
    {"女", "刀", "九", "臼", "彐", "⺕", "巛"},
    {"又", "ス", "巴", "马", "厶"},
    {"纟", "糹", "幺", "弓", "匕", "匕字变形", "母无心"},
}};

// An identification mark's zone is the last stroke, its position the structure.
constexpr std::array<std::string_view, 5> kLastStrokes{"横", "竖", "撇", "捺", "折"};
// Three entries against five positions: RootNameOfCode uses this size to reject structures 4 and
// 5.
constexpr std::array<std::string_view, 3> kStructures{"左右型", "上下型", "杂合型"};

} // namespace

// The view points at a string literal, so it stays valid for the whole run of the program.
std::string_view RootName(int zone, int position, int root)
{
    const int key = KeyIndex(zone, position);
    if (key < 0 || root < 1 || root > kMaxRootsPerKey)
        return {};
    // Slots after a key's last root are empty views, so root 5 of a key with four roots gives an
    // empty name without a separate count. RootName(2, 1, 3) reads row 5, slot 2: "丨".
    return kNames[static_cast<size_t>(key)][static_cast<size_t>(root - 1)];
}

std::string RootNameOfCode(std::string_view rootCode)
{
    // Digits are checked first, so the subtractions below give 0..9.
    if (rootCode.size() != 4 || rootCode.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    const int zone = rootCode[0] - '0', position = rootCode[1] - '0';
    const int root = (rootCode[2] - '0') * 10 + (rootCode[3] - '0');
    // This also turns away mark codes such as "0100", whose zone is 0, and protects the array
    // lookups for identification marks.
    if (KeyIndex(zone, position) < 0)
        return {};
    // "5300" gives "识别码（折，杂合型）", while "5400" gives an empty string.
    if (root == 0)
        return position <= static_cast<int>(kStructures.size())
            ? "识别码（" + std::string(kLastStrokes[zone - 1]) + "，" + std::string(kStructures[position - 1]) + "）"
            : std::string();
    // The number can be as high as 99 here; RootName rejects what exceeds 12.
    return std::string(RootName(zone, position, root));
}

} // namespace zobu
