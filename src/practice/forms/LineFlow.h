#pragma once
// The typed lines of a page (the English page, the Chinese page, the test window):
// edits under the pictures of their target lines, the lines of a session by Tag,
// and what a change of a line leads to: the marking redrawn, a full line's surplus
// passed on, the page turned after its last line.
#include "practice/core/Score.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zobu {

class LinePicture;
class PracticeEdit;
class PracticeSession;

class LineFlow {
public:
    // edits and pictures in line order, with consecutive Tags; slack: bytes an edit
    // takes beyond its target line.
    LineFlow(PracticeSession& session, std::span<PracticeEdit* const> edits, std::span<LinePicture* const> pictures,
             int slack);

    // Lays out a page in one go: every line's target from nextLine(tag), its edit
    // emptied and its picture redrawn. Nothing here lets other events run: a key typed
    // meanwhile waits and reaches line 1 of the new page afterwards. An exception from
    // nextLine stops the layout where it is.
    void LayOut(const std::function<std::string(int tag)>& nextLine);
    // Pages laid out so far: tells a handler that a page turned under it.
    unsigned Pages() const { return pages_; }

    // What a change of a line did: where the caret went, and whether the page turned.
    struct Result {
        PracticeEdit* caret;
        bool turned;
    };
    // The handler of an edit's change: the session scores the line, its picture is
    // redrawn, and a full line moves on (the page's turn runs for the last line).
    Result Change(PracticeEdit* edit);
    std::function<void()> TurnPage;
    // Picture wipe before a new target is drawn: with the blank line (the test window)
    // or by filling the picture.
    bool WipeWithBlankLine = false;

    // The rule against skipping ahead: entering a line while the one above is shorter
    // than its target sends the caret back to its end.
    void Enter(const PracticeEdit* edit);
    // Every line redrawn as it stands; their counts, in line order.
    std::vector<LineCounts> MarkAll();

    PracticeEdit* EditOfTag(int tag) const { return edits_[Index(tag)]; }
    LinePicture* PictureOfTag(int tag) const { return pictures_[Index(tag)]; }
    int FirstTag() const { return firstTag_; }
    int LastTag() const { return firstTag_ + static_cast<int>(edits_.size()) - 1; }

private:
    std::size_t Index(int tag) const { return static_cast<std::size_t>(tag - firstTag_); }
    void Mark(int tag);

    PracticeSession& session_;
    std::vector<PracticeEdit*> edits_;
    std::vector<LinePicture*> pictures_;
    int firstTag_;
    int slack_;
    unsigned pages_ = 0;
};

} // namespace zobu
