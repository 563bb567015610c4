#pragma once
// Feeds the key count of a Chinese practice from one of its line edits: the input
// method's events (with where a commit lands in the page) and the keys that reach
// the edit.
namespace zobu {

class PracticeEdit;
class PracticeSession;

void CountKeysOf(PracticeEdit* edit, PracticeSession& session);

} // namespace zobu
