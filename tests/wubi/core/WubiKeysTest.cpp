/*
 * Runs one table through KeyIndex, KeyLetter and RootCode. Valid zones and positions are 1 to 5
 * and count row by row, so zone 2, position 5 gives 5 * 1 + 4 = 9. Outside them the index is -1
 * and the letter '\0', yet RootCode still gives four characters.
 */
#include "wubi/core/WubiKeys.h"

#include <gtest/gtest.h>

namespace zobu {
namespace {

TEST(WubiKeysTest, KeyIndexLetterAndRootCode)
{
    const struct {
        int zone, position, root;
        int index;
        char letter;
        const char* code;
    } cases[] = {
        {1, 1, 1, 0, 'g', "1101"},  {1, 5, 0, 4, 'a', "1500"},   {2, 5, 12, 9, 'm', "2512"},
        {3, 4, 3, 13, 'w', "3403"}, {5, 5, 12, 24, 'x', "5512"}, {5, 3, 0, 22, 'v', "5300"},
        {0, 0, 0, -1, '\0', "0000"}, {6, 1, 1, -1, '\0', "6101"}, {1, 6, 1, -1, '\0', "1601"},
        {-1, 1, 1, -1, '\0', "9101"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyIndex(c.zone, c.position), c.index) << c.code;
        EXPECT_EQ(KeyLetter(KeyIndex(c.zone, c.position)), c.letter) << c.code;
        EXPECT_EQ(RootCode(c.zone, c.position, c.root), c.code);
    }
}

} // namespace
} // namespace zobu
