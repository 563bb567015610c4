#pragma once
// The key handler shared by the line edits of the English and the Chinese page.
#include <functional>

class QKeyEvent;

namespace zobu {

class PracticeEdit;
class PracticeHost;

// Backspace in an empty edit below the first line: the last character of the edit
// above goes, and the caret moves to the end of that edit. above is nullptr for the
// first line.
void BackspaceIntoLineAbove(PracticeEdit* above, const PracticeEdit* edit, const QKeyEvent* event);

// F1 runs showDiagram and swallows the key (returns true). Every other key plays the
// key sound when it is on; Backspace in an empty edit below the first line of its page
// removes the last character of the edit above and moves there. above is nullptr for
// the first line.
bool Edit1KeyDown(PracticeHost& host, PracticeEdit* above, const PracticeEdit* edit, const QKeyEvent* event,
                  const std::function<void()>& showDiagram);

} // namespace zobu
