/*
 * Drills the codes of the basic strokes as one row of items taken from StrokeTable. The base class
 * gets at the table through ItemCode and ItemCaption, and a finished row starts over through
 * RowDone. Showing the page opens it, resets the row, forces the hint and then starts the times.
 */
#include "wubi/forms/StrokeDrillPage.h"

#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "platform/forms/ShadowLabel.h"
#include "wubi/forms/DrillEdit.h"

#include <QPushButton>

namespace zobu {
namespace {

const CodeDrillNames kNames = {
    {{"Image13", {"Label52", "Label50"}, {"Label51", "Label512"}, {"Label57", "Label63"}, "五种基本笔画",
      {"ZgLxZTimerLabel5", "ZgLxZTimerLabel6"}, "Edit16", {"Edit15", "Edit17"}, "BhKeyPanel", "Image63", "ZgKeyImage3",
      "BitBtn28", "BitBtn27"},
     {"HelpLabel3", "HelpLabel4"},
     {"QLabel3", "QLabel4"},
     "Bevel13"},
    {{"Label82", "Label37"}, {"Label83", "Label44"}, {"Label84", "Label48"}, {"Label85", "Label49"},
     {"Label114", "Label76"}},
    {{"Label115", "Label77"}, {"Label116", "Label78"}, {"Label117", "Label79"}, {"Label118", "Label80"},
     {"Label119", "Label81"}},
    {"Label120", "Label122"},
    "Label121",
    {{"Label88", "Label89"}, {"Label86", "Label90"}, {"Label87", "Label91"}},
    {"基本笔画的输入方法:", "敲两下笔画所在区的第一键两下；", "再敲两下'L'键；"},
};

} // namespace

StrokeDrillPage::StrokeDrillPage(QWidget* sheet, PracticeSession& session, DrillHost& host, const RootKeyboardPicture& keyboard)
    : CodeDrillPage(host, session, sheet, kNames, keyboard)
{
    // StrokeTable needs at least as many rows as there are item labels, in the same order, because
    // label i and code i belong to one stroke.
    for (std::size_t i = 0; i < ItemLabels.size(); ++i)
        ItemLabels[i]->setText(Utf8(StrokeTable[i].stroke));
    connect(NextButton, &QPushButton::clicked, this, &StrokeDrillPage::BitBtn28Click);
}

std::string_view StrokeDrillPage::ItemCode(int i) const
{
    // An index outside the row, such as -1 or kRowItems, gives an empty code instead of a read
    // past the table.
    return i >= 0 && i < kRowItems ? StrokeTable[static_cast<std::size_t>(i)].code : std::string_view();
}

QString StrokeDrillPage::ItemCaption(int i) const
{
    return i >= 0 && i < kRowItems ? Utf8(StrokeTable[static_cast<std::size_t>(i)].caption) : QString();
}

void StrokeDrillPage::BhTabSheetShow()
{
    if (!OpenShortDrill())
        return;
    HideKeyFrame();
    ResetStrokeRow();
    // Forced, because the session may still hold this letter from another drill, and an unforced
    // update would then leave the old hint standing.
    RefreshHint(true);
    StartTimes();
}

// Shared by the show handler, the button and RowDone. It leaves the hint alone, so the first two
// refresh it themselves after the call.
void StrokeDrillPage::ResetStrokeRow()
{
    Input->clear();
    ResetAnswers();
    Input->setFocus();
}

void StrokeDrillPage::BitBtn28Click()
{
    ResetStrokeRow();
    // The next code is judged against stroke 1: the hint shows its key too.
    RefreshHint(false);
}

} // namespace zobu
