/*
 * Adds the hint area to the drill frame and keeps it in step with the current item. OpenShortDrill
 * opens the page with the shared root keyboard and shows or hides the hint controls by the
 * AutoHelp setting; UpdateHint then fills them. The letter last hinted is kept in the session, not
 * in this class, so other drills can change it too.
 */
#include "wubi/forms/ShortDrillPage.h"

#include "admin/core/SysSetting.h"
#include "practice/core/PracticeSession.h"
#include "progress/forms/PracticeRecording.h"
#include "wubi/forms/DrillHost.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/ShadowLabel.h"

#include <QFrame>
#include <QPushButton>

namespace zobu {
namespace {

constexpr QRect kHintArea{446, 10, 92, 176};

} // namespace

// The keyboard picture is held by reference, so its owner must outlive this page.
ShortDrillPage::ShortDrillPage(DrillHost& host, PracticeSession& session, QWidget* page, const ShortDrillNames& n,
                               const RootKeyboardPicture& keyboard)
    : RootDrillFrame(host, session, page, n.frame), keyboard_(keyboard)
{
    HintBevel = new QFrame(page);
    HintBevel->setObjectName(n.bevel);
    HintBevel->setGeometry(kHintArea);
    HintBevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Offsets count from the corner of the hint area: (446, 10) + (24, 24) puts the letter at
    // (470, 34).
    BigLetter = new ShadowLabel(page, n.bigLetter[0], n.bigLetter[1], QString(), SongFont(64, true),
                                QColor(0, 255, 255), Qt::black, kHintArea.topLeft() + QPoint(24, 24), 2, 2);
    HintCaption = new ShadowLabel(page, n.caption[0], n.caption[1], QString(), SongFont(16), QColor(0, 0, 128),
                                  Qt::white, kHintArea.topLeft() + QPoint(14, 130));
    connect(EndButton, &QPushButton::clicked, this, &ShortDrillPage::BitBtn25Click);
    PassKeysToInput(NextButton);
    PassKeysToInput(EndButton);
}

void ShortDrillPage::BitBtn25Click()
{
    // The root-drill end: countdown and sounds off, files released, no report.
    host_.EndPractice(EndTag());
}

bool ShortDrillPage::OpenShortDrill()
{
    if (!OpenPage(keyboard_.Get()))
        return false;
    const bool help = host_.Settings().AutoHelp;
    BigLetter->setVisible(help);
    HintCaption->setVisible(help);
    HintBevel->setVisible(help);
    return true;
}

void ShortDrillPage::UpdateHint(char letter, const QString& caption, bool force)
{
    // An unforced call with the letter already in HintChar changes nothing, not even the caption.
    // Force is for a newly shown page, where HintChar may still hold the same letter from another
    // drill while these labels show something else.
    if (!host_.Settings().AutoHelp || (!force && letter == session_.HintChar))
        return;
    session_.HintChar = letter;
    BigLetter->setText(QString(QLatin1Char(letter)));
    HintCaption->setText(caption);
    FrameHintKey(letter);
}

} // namespace zobu
