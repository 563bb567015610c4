#pragma once
// A row of five items answered one after another, as the mnemonic, stroke and key-name
// drills show it: the current item carries the pointer, answered items their mark.
#include "wubi/core/RootDrillTables.h"

#include <array>

namespace zobu {

enum class AnswerMark { Empty, Pointer, Right, Wrong };

struct AnswerRow {
    int index = 0;  // the current item, 0..4; 5 right after the last answer
    std::array<AnswerMark, kRowItems> marks{};

    // A fresh row: the pointer on item 0, the other marks empty.
    void Reset();
    // Back one item (not before item 0): the current mark is emptied and the pointer
    // goes onto the item before, replacing its mark.
    void Back();
    // Marks the current item and moves the pointer on. True when that was the last item
    // (the caller starts a new row).
    bool Answer(bool right);
};

} // namespace zobu
