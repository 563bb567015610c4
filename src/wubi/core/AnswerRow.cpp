/*
 * Moves one pointer along a row of marks, keeping index and the Pointer mark in step; after the
 * last answer no item holds the pointer until Reset or Back.
 */
#include "wubi/core/AnswerRow.h"

namespace zobu {

void AnswerRow::Reset()
{
    marks.fill(AnswerMark::Empty);
    index = 0;
    marks[0] = AnswerMark::Pointer;
}

void AnswerRow::Back()
{
    if (index <= 0 || index > kRowItems)
        return;
    // At index 5 there is no current mark to empty.
    if (index < kRowItems)
        marks[static_cast<std::size_t>(index)] = AnswerMark::Empty;
    --index;
    marks[static_cast<std::size_t>(index)] = AnswerMark::Pointer;
}

bool AnswerRow::Answer(bool right)
{
    if (index < 0 || index >= kRowItems)
        return true;
    marks[static_cast<std::size_t>(index)] = right ? AnswerMark::Right : AnswerMark::Wrong;
    ++index;
    if (index < kRowItems) {
        marks[static_cast<std::size_t>(index)] = AnswerMark::Pointer;
        return false;
    }
    return true;
}

} // namespace zobu
