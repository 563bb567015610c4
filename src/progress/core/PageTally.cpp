/*
 * Gathers one page's answers in maps by key, character, root and item until they are written to
 * the record. Counts add up within the page, while a review replaces the earlier one.
 */
#include "progress/core/ProgressRecord.h"

namespace zobu {

QString GroupName(PracticeGroup group)
{
    switch (group) {
    case PracticeGroup::English:
        return QStringLiteral("英文");
    case PracticeGroup::Chinese:
        return QStringLiteral("汉字");
    case PracticeGroup::Roots:
        return QStringLiteral("字根");
    case PracticeGroup::Test:
        return QStringLiteral("测试");
    }
    // Reached by a value outside the enumeration, such as one cast from a number; the name is then
    // empty.
    return {};
}

void PageTally::Key(char expected, bool right, int msSincePrevious)
{
    KeySum& sum = keys[expected];
    ++sum.typed;
    sum.wrong += right ? 0 : 1;
    sum.totalMs += msSincePrevious > 0 ? msSincePrevious : 0;
}

void PageTally::Character(const QString& expected, bool right)
{
    // The first count of the pair is the right answers, the second the wrong ones; a character not
    // met before starts with both at zero.
    auto& [rightCount, wrongCount] = characters[expected];
    ++(right ? rightCount : wrongCount);
}

void PageTally::RootAnswer(const std::string& rootCode, bool right)
{
    auto& [rightCount, wrongCount] = roots[rootCode];
    ++(right ? rightCount : wrongCount);
}

void PageTally::CharacterKeys(const QString& item, int keysUsed, int fewestKeys)
{
    CharKeySum& sum = charKeys[item];
    ++sum.typed;
    sum.keysUsed += keysUsed > 0 ? keysUsed : 0;
    sum.fewestKeys += fewestKeys > 0 ? fewestKeys : 0;
}

// The last review of a text stands, since it carries a whole state and not an amount to add.
void PageTally::Review(const CharReview& review)
{
    reviews[review.text] = review;
}

bool PageTally::Empty() const
{
    return keys.empty() && characters.empty() && roots.empty() && charKeys.empty() && reviews.empty();
}

void PageTally::Clear()
{
    keys.clear();
    characters.clear();
    roots.clear();
    charKeys.clear();
    reviews.clear();
}

} // namespace zobu
