/*
 * Defines the constant texts of the short drills. No key-name entry stores its zone, so the order
 * of the rows carries it: KeyNameTable[6], 日 with JJJJ, is the second key of zone 2, and moving a
 * row would change its key.
 */
#include "wubi/core/RootDrillTables.h"

namespace zobu {

const std::array<std::string_view, kZoneCount> ZoneNames = {"1.横区", "2.竖区", "3.撇区", "4.捺区", "5.折区"};

const std::array<StrokeEntry, kRowItems> StrokeTable = {{
    {"一", "GGLL", "1.横"},
    {"丨", "HHLL", "2.竖"},
    {"丿", "TTLL", "3.撇"},
    {"丶", "YYLL", "4.捺"},
    {"乙", "NNLL", "5.折"},
}};

const std::array<KeyNameEntry, 25> KeyNameTable = {{
    {"王", "GGGG"}, {"土", "FFFF"}, {"大", "DDDD"}, {"木", "SSSS"}, {"工", "AAAA"},
    {"目", "HHHH"}, {"日", "JJJJ"}, {"口", "KKKK"}, {"田", "LLLL"}, {"山", "MMMM"},
    {"禾", "TTTT"}, {"白", "RRRR"}, {"月", "EEEE"}, {"人", "WWWW"}, {"金", "QQQQ"},
    {"言", "YYYY"}, {"立", "UUUU"}, {"水", "IIII"}, {"火", "OOOO"}, {"之", "PPPP"},
    {"已", "NNNN"}, {"子", "BBBB"}, {"女", "VVVV"}, {"又", "CCCC"}, {"纟", "XXXX"},
}};

} // namespace zobu
