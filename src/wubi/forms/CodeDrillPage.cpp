/*
 * Runs a drill in which a row of five items is answered by typing a four-letter code for each. Key
 * presses pass through CodeEditKeyPress, and each text change reaches CodeEditChange, which grades
 * the text once four letters are there. The result goes to the counters, the recorder and row_,
 * whose marks and index then drive the answer labels and the hint.
 */
#include "wubi/forms/CodeDrillPage.h"

#include "admin/core/SysSetting.h"
#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "media/forms/SoundControls.h"
#include "platform/forms/Fonts.h"
#include "progress/forms/PracticeRecording.h"
#include "platform/forms/ShadowLabel.h"
#include "wubi/forms/DrillEdit.h"

#include <QLabel>

namespace zobu {
namespace {

constexpr int kCodeLetters = 4;
const QColor kAqua{0, 255, 255};

ShadowLabel* RowCell(QWidget* page, const char* const names[2], int column, int top)
{
    return new ShadowLabel(page, names[0], names[1], QString(), SongFont(28, true), kAqua, Qt::black,
                           QPoint(60 + 70 * column, top));
}

// Works on a copy because palette() returns a const reference. Only the front label changes; the
// shadow keeps its colour.
void SetFrontColour(ShadowLabel* label, QColor colour)
{
    QPalette p = label->front()->palette();
    p.setColor(QPalette::WindowText, colour);
    label->front()->setPalette(p);
}

} // namespace

CodeDrillPage::CodeDrillPage(DrillHost& host, PracticeSession& session, QWidget* page, const CodeDrillNames& n,
                             const RootKeyboardPicture& keyboard)
    : ShortDrillPage(host, session, page, n.page, keyboard)
{
    for (int i = 0; i < kRowItems; ++i) {
        ItemLabels[static_cast<std::size_t>(i)] = RowCell(page, n.items[i], i, 14);
        AnswerLabels[static_cast<std::size_t>(i)] = RowCell(page, n.answers[i], i, 54);
    }
    KeysCaption = new ShadowLabel(page, n.keysCaption[0], n.keysCaption[1], QString::fromUtf8("当前按键"), SongFont(14),
                                  QColor(0, 0, 128), Qt::white, QPoint(60, 98));
    // The page is the Qt parent and deletes this label.
    KeysTyped = new QLabel(page);
    KeysTyped->setObjectName(n.keysTyped);
    KeysTyped->setFont(SongFont(16, true));
    KeysTyped->setGeometry(130, 96, 120, 20);
    for (int i = 0; i < 3; ++i)
        HowTo[static_cast<std::size_t>(i)] = new ShadowLabel(page, n.howTo[i][0], n.howTo[i][1],
                                                             QString::fromUtf8(n.howToText[i]), SongFont(12),
                                                             Qt::black, Qt::white, QPoint(60, 122 + 17 * i));

    Input->OnKeyPress = [this](QChar key) { return CodeEditKeyPress(key); };
    // textChanged also fires for changes made by code, so clearing the input calls the slot again.
    connect(Input, &QLineEdit::textChanged, this, &CodeDrillPage::CodeEditChange);
}

// Returns false for ASCII letters and for a backspace while there is text to delete. With an empty
// input a backspace steps back in the row instead, and the result is true, as for every other key.
bool CodeDrillPage::CodeEditKeyPress(QChar key)
{
    host_.DrillKeySound();
    const char16_t k = key.unicode();
    if (k == u'\b') {
        if (!Input->text().isEmpty())
            return false;
        row_.Back();
        ShowAnswers();
        RefreshHint(false);
        return true;
    }
    return !(k < 128 && key.isLetter());
}

void CodeDrillPage::CodeEditChange()
{
    const QString typed = Input->text();
    KeysTyped->setText(typed);
    if (typed.size() < kCodeLetters)
        return;
    const std::string_view code = ItemCode(row_.index);
    // The comparison is case-sensitive and covers the whole item code, so a code that is not four
    // letters long can never match.
    const bool right = typed.left(kCodeLetters) == QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    if (!right)
        host_.DrillErrorSound();
    CountAnswer(right);
    host_.Recorder().Answer(right);
    // A true result ends the row and hands over to RowDone; otherwise the marks are redrawn here.
    if (row_.Answer(right)) {
        host_.Recorder().RootPageEnded();
        RowDone();
    } else {
        ShowAnswers();
    }
    RefreshHint(false);
    // Clearing comes last because it re-enters this slot at once: the nested call empties
    // KeysTyped and returns at the length check, so nothing is graded twice.
    Input->clear();
}

void CodeDrillPage::ResetAnswers()
{
    row_.Reset();
    ShowAnswers();
}

// The labels are reused, so each case sets both colour and text; otherwise a cell that was wrong
// would stay red after a right answer.
void CodeDrillPage::ShowAnswers()
{
    for (std::size_t i = 0; i < AnswerLabels.size(); ++i) {
        ShadowLabel* label = AnswerLabels[i];
        switch (row_.marks[i]) {
        case AnswerMark::Empty:
            SetFrontColour(label, kAqua);
            label->setText(QString());
            break;
        case AnswerMark::Pointer:
            SetFrontColour(label, Qt::red);
            label->setText(QString::fromUtf8("↑"));
            break;
        case AnswerMark::Right:
            SetFrontColour(label, kAqua);
            label->setText(ItemLabels[i]->text());
            break;
        case AnswerMark::Wrong:
            SetFrontColour(label, Qt::red);
            label->setText(QString::fromUtf8("×"));
            break;
        }
    }
}

void CodeDrillPage::RefreshHint(bool force)
{
    const std::string_view code = ItemCode(row_.index);
    // The empty check also protects the front() calls below, which are undefined on an empty view.
    if (!host_.Settings().AutoHelp || code.empty())
        return;
    // Compared before UpdateHint runs, so the test is against the hint character as it stood
    // before that call.
    const bool changes = force || code.front() != session_.HintChar;
    UpdateHint(code.front(), ItemCaption(row_.index), force);
    if (changes)
        HintShown();
}

} // namespace zobu
