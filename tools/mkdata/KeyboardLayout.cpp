#include "KeyboardLayout.h"

namespace zobu::mkdata {
namespace {

// English picture: keys on a 38-pixel pitch, 36 pixels wide, rows 38 high on a
// 40-pixel pitch, 3 pixels of frame all round.
constexpr int Pitch = 38;
constexpr int Gap = 2;
constexpr int Margin = 3;
constexpr int RowPitch = 40;
constexpr int KeyHeight = 38;
constexpr int RightEdge = EnglishKeyboardSize.width() - Margin;

// The character keys row by row, as typed left to right: unshifted then shifted.
struct CharRow {
    const char* lower;
    const char* upper;
    int firstRecord;
};
constexpr CharRow CharRows[] = {
    {"`1234567890-=", "~!@#$%^&*()_+", 0},
    {"qwertyuiop[]\\", "QWERTYUIOP{}|", 13},
    {"asdfghjkl;'", "ASDFGHJKL:\"", 26},
    {"zxcvbnm,./", "ZXCVBNM<>?", 37},
};

// Finger of the i-th character key of a row; the rows share the usual columns.
Finger FingerOf(int row, int i)
{
    // Column of the key counted from the left edge of the letter block.
    const int column = row == 0 ? i - 1 : i;
    static constexpr Finger columns[] = {Finger::LeftPinky, Finger::LeftRing, Finger::LeftMiddle,
        Finger::LeftIndex, Finger::LeftIndex, Finger::RightIndex, Finger::RightIndex, Finger::RightMiddle,
        Finger::RightRing, Finger::RightPinky};
    if (column < 0)
        return Finger::LeftPinky;
    if (column >= 10)
        return Finger::RightPinky;
    return columns[column];
}

KeyCap ControlKey(const QString& caption, int x, int row, int width, Finger finger, int record = -1)
{
    KeyCap key;
    key.record = record;
    key.rect = QRect(x, Margin + row * RowPitch, width, KeyHeight);
    key.upper = caption;
    key.finger = finger;
    return key;
}

std::vector<KeyCap> MakeEnglishKeys()
{
    // Width of the control key that starts each row (none on the digit row).
    static constexpr int leadWidth[] = {0, 57, 67, 86};
    static const char* leadCaption[] = {"", "Tab", "Caps Lock", "Shift"};
    static const char* tailCaption[] = {"Backspace", "", "Enter", "Shift"};
    std::vector<KeyCap> keys;
    for (int row = 0; row < 4; ++row) {
        const CharRow& chars = CharRows[row];
        int x = Margin;
        if (leadWidth[row] > 0) {
            keys.push_back(ControlKey(leadCaption[row], x, row, leadWidth[row] - Gap, Finger::LeftPinky,
                row == 3 ? LeftShiftRecord : -1));
            x += leadWidth[row];
        }
        const int count = static_cast<int>(std::char_traits<char>::length(chars.lower));
        // On the second row the last character key (backslash) takes the rest of the row.
        const int regular = row == 1 ? count - 1 : count;
        for (int i = 0; i < count; ++i) {
            KeyCap key;
            key.record = chars.firstRecord + i;
            const int width = i < regular ? Pitch - Gap : RightEdge - x;
            key.rect = QRect(x, Margin + row * RowPitch, width, KeyHeight);
            key.lower = QString(QChar(chars.lower[i]));
            key.upper = QString(QChar(chars.upper[i]));
            key.finger = FingerOf(row, i);
            keys.push_back(key);
            x += Pitch;
        }
        if (row != 1)
            keys.push_back(ControlKey(tailCaption[row], x, row, RightEdge - x, Finger::RightPinky,
                row == 3 ? RightShiftRecord : -1));
    }
    const int wide = 57;
    keys.push_back(ControlKey("Ctrl", Margin, 4, wide - Gap, Finger::LeftPinky));
    keys.push_back(ControlKey("Alt", Margin + wide, 4, wide - Gap, Finger::Thumb));
    const int spaceLeft = Margin + 2 * wide;
    const int spaceRight = RightEdge - 2 * wide;
    keys.push_back(ControlKey("", spaceLeft, 4, spaceRight - spaceLeft - Gap, Finger::Thumb, 47));
    keys.push_back(ControlKey("Alt", spaceRight, 4, wide - Gap, Finger::Thumb));
    keys.push_back(ControlKey("Ctrl", spaceRight + wide, 4, RightEdge - spaceRight - wide, Finger::RightPinky));
    return keys;
}

// Root picture: 58 x 63 keys, 2 pixels apart, rows staggered by a quarter key.
std::vector<KeyCap> MakeRootKeys()
{
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr int width = 58;
    constexpr int height = 63;
    constexpr int gap = 2;
    std::vector<KeyCap> keys;
    for (int row = 0; row < 3; ++row) {
        const int x0 = 3 + row * 15;
        const int y = 2 + row * (height + gap);
        for (int i = 0; rows[row][i] != '\0'; ++i) {
            const char letter = rows[row][i];
            KeyCap key;
            key.record = letter == 'Z' ? -1 : FirstRootKeyRecord + (letter - 'A');
            key.rect = QRect(x0 + i * (width + gap), y, width, height);
            key.upper = QString(QChar(letter));
            keys.push_back(key);
        }
    }
    return keys;
}

} // namespace

const std::vector<KeyCap>& EnglishKeys()
{
    static const std::vector<KeyCap> keys = MakeEnglishKeys();
    return keys;
}

const std::vector<KeyCap>& RootKeys()
{
    static const std::vector<KeyCap> keys = MakeRootKeys();
    return keys;
}

std::vector<QRect> KeyRecordRects()
{
    std::vector<QRect> rects(KeyRecordCount);
    for (const auto* keys : {&EnglishKeys(), &RootKeys()})
        for (const KeyCap& key : *keys)
            if (key.record >= 0)
                rects[key.record] = key.rect;
    return rects;
}

} // namespace zobu::mkdata
