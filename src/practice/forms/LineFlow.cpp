/*
 * Keeps the edits, the pictures and the session's lines of a page in step by one index, the tag
 * less the first tag. LayOut gives the session its range and targets before it draws and limits
 * each line. Change sends an edit's text to the session, redraws that line and follows the
 * session's answer: stay, turn the page or pass the surplus down. A page may turn inside that last
 * step, which the page counter reveals.
 */
#include "practice/forms/LineFlow.h"

#include "practice/core/MarkLine.h"
#include "practice/core/PracticeSession.h"
#include "practice/forms/LinePicture.h"
#include "practice/forms/PageSupport.h"
#include "practice/forms/PracticeEdit.h"

namespace zobu {

// The widgets are held by pointer and not owned. The first tag comes from edits.front(), so edits
// must not be empty.
LineFlow::LineFlow(PracticeSession& session, std::span<PracticeEdit* const> edits,
                   std::span<LinePicture* const> pictures, int slack)
    : session_(session), edits_(edits.begin(), edits.end()), pictures_(pictures.begin(), pictures.end()),
      firstTag_(edits.front()->Tag()), slack_(slack)
{
}

void LineFlow::Mark(int tag)
{
    LinePicture* picture = PictureOfTag(tag);
    const QRect drawn = DrawMarkedLine(session_.ScoreOf(tag), session_.Typed(tag).size(), EditOfTag(tag)->font(),
                                       picture->Image(), session_.Marking(tag), picture->EndSpaceMark(),
                                       &picture->Look());
    if (!drawn.isEmpty())
        picture->update(drawn);
}

void LineFlow::LayOut(const std::function<std::string(int tag)>& nextLine)
{
    ++pages_;
    session_.SetPage(FirstTag(), LastTag());
    session_.SetPaused(true);
    // The destructor lifts the pause on every way out of LayOut, also when nextLine throws.
    struct Resume {
        PracticeSession& s;
        ~Resume() { s.SetPaused(false); }
    } resume{session_};
    for (int tag = FirstTag(); tag <= LastTag(); ++tag) {
        session_.SetTarget(tag, nextLine(tag));
        PracticeEdit* edit = EditOfTag(tag);
        edit->clear();
        LinePicture* picture = PictureOfTag(tag);
        if (WipeWithBlankLine) {
            MarkLine(std::string_view(), edit->font(), picture->Image(), BlankLine());
            picture->update();
        } else {
            picture->Wipe();
        }
        Mark(tag);
        // A target of 60 bytes with a slack of 4 lets the edit hold 64 bytes.
        edit->SetByteMaxLength(static_cast<int>(session_.Target(tag).size()) + slack_);
    }
}

LineFlow::Result LineFlow::Change(PracticeEdit* edit)
{
    const int tag = edit->Tag();
    const PracticeSession::Next next = session_.ChangeLine(tag, edit->text());
    Mark(tag);
    switch (next) {
    case PracticeSession::Next::Stay:
        break;
    case PracticeSession::Next::TurnPage:
        if (TurnPage)
            TurnPage();
        return {edits_.front(), true};
    case PracticeSession::Next::PassSurplus: {
        // Taken before the surplus moves, because setting the next line's text can run its own
        // change handler and lay out a new page. The line below then belongs to that page, and the
        // caret must go to its first line.
        const unsigned page = pages_;
        PracticeEdit* below = EditOfTag(tag + 1);
        PassSurplusOn(edit, below, session_.Target(tag).size());
        if (page != pages_) // the surplus completed the last line
            return {edits_.front(), true};
        return {below, false};
    }
    }
    return {edit, false};
}

void LineFlow::Enter(const PracticeEdit* edit)
{
    const int tag = edit->Tag();
    // The first line has no line above it; without this test the index would fall below zero.
    if (tag > FirstTag())
        BackToLineAbove(EditOfTag(tag - 1), session_.Target(tag - 1));
}

std::vector<LineCounts> LineFlow::MarkAll()
{
    std::vector<LineCounts> counts;
    for (int tag = FirstTag(); tag <= LastTag(); ++tag) {
        Mark(tag);
        counts.push_back(session_.CountsOf(tag));
    }
    return counts;
}

} // namespace zobu
