#pragma once
// The one keyboard layout of the installation. The English keyboard picture,
// the root keyboard picture and the key-position records are all made from it,
// so a key's record always names the rectangle where that key is drawn.
#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace zobu::mkdata {

// Which finger types a key; the English picture colours keys by it.
enum class Finger { LeftPinky, LeftRing, LeftMiddle, LeftIndex, RightIndex, RightMiddle, RightRing, RightPinky, Thumb };

struct KeyCap {
    int record = -1;   // key-position record, or -1 for a key without one
    QRect rect;        // in pixels of its picture; right and bottom exclusive as in the records
    QString upper;     // shifted character or the caption of a control key
    QString lower;     // unshifted character; empty for a control key
    Finger finger = Finger::Thumb;
};

inline constexpr QSize EnglishKeyboardSize{581, 204};
inline constexpr QSize RootKeyboardSize{604, 197};
inline constexpr int LeftShiftRecord = 48;
inline constexpr int RightShiftRecord = 49;
inline constexpr int FirstRootKeyRecord = 60;
inline constexpr int KeyRecordCount = 85;

// Every key of the English picture, control keys included.
const std::vector<KeyCap>& EnglishKeys();

// The 26 letter keys of the root picture; Z (no Wubi key) has no record.
const std::vector<KeyCap>& RootKeys();

// The rectangle of each record 0..84: English keys 0..49, root keys 60..84,
// empty rectangles for 50..59.
std::vector<QRect> KeyRecordRects();

} // namespace zobu::mkdata
