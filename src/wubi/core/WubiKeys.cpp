/*
 * Converts between zone and position, key index, key letter and root code.
 */
#include "wubi/core/WubiKeys.h"

namespace zobu {

int KeyIndex(int zone, int position)
{
    if (zone < 1 || zone > 5 || position < 1 || position > 5)
        return -1;
    return (zone - 1) * 5 + (position - 1);
}

char KeyLetter(int keyIndex)
{
    if (keyIndex < 0 || keyIndex >= kWubiKeyCount)
        return '\0';
    return WubiKeys[static_cast<std::size_t>(keyIndex)];
}

std::string RootCode(int zone, int position, int root)
{
    // The second modulo brings negative remainders back into 0..9, so -3 becomes '7'. RootCode(2,
    // 1, 12) gives "2112".
    auto digit = [](int v) { return static_cast<char>('0' + ((v % 10) + 10) % 10); };
    return {digit(zone), digit(position), digit(root / 10), digit(root)};
}

} // namespace zobu
