/*
 * Builds the root-training lessons and controls how they start. The constructor creates four drill
 * pages, registers each with the main window under its tab sheet, and adds a weak-roots button to
 * the root group. A click passes a font check where needed and sets the weak-roots switch, then
 * the main window's common lesson start takes over.
 */
#include "app/forms/RootLessons.h"

#include "app/forms/TMainWForm.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ZobuApplication.h"
#include "wubi/core/RootDrill.h"
#include "wubi/forms/KeyNameDrillPage.h"
#include "wubi/forms/MnemonicDrillPage.h"
#include "wubi/forms/RootDrillPage.h"
#include "wubi/forms/StrokeDrillPage.h"

#include <QAbstractButton>
#include <QPushButton>

namespace zobu {
namespace {

constexpr int kAllRootsDrill = 41;

// A fifth lesson button of the root group, in the look of the four.
QPushButton* MakeWeakRootButton(const QWidget* model)
{
    auto* b = new QPushButton(QStringLiteral("薄弱字根"), model->parentWidget());
    b->setObjectName("WeakRootBtn");
    b->setFont(model->font());
    b->setGeometry(model->geometry());
    // Same tag as the comprehensive drill, so both buttons lead to one lesson; BitBtn20Click tells
    // them apart by comparing pointers.
    b->setProperty("Tag", kAllRootsDrill);
    b->hide();
    return b;
}

} // namespace

RootLessons::RootLessons(TMainWForm& main) : QObject(&main), main_(main)
{
    // RootPage has to come first: the other three constructors take the picture from its
    // Image5Picture().
    RootPage = new RootDrillPage(main.TabSheet2, main.Session, main);
    MnemonicPage = new MnemonicDrillPage(main.KjTabSheet, main.Session, main, RootPage->Image5Picture());
    StrokePage = new StrokeDrillPage(main.BhTabSheet, main.Session, main, RootPage->Image5Picture());
    KeyNamePage = new KeyNameDrillPage(main.JmTabSheet, main.Session, main, RootPage->Image5Picture());
    main.SetPracticePage(main.TabSheet2, RootPage);
    main.SetPracticePage(main.KjTabSheet, MnemonicPage);
    main.SetPracticePage(main.BhTabSheet, StrokePage);
    main.SetPracticePage(main.JmTabSheet, KeyNamePage);
    // The end of any root drill releases what the drills hold open.
    main.ReleaseRootDrill = [this] {
        RootPage->ReleaseFiles();
        MnemonicPage->ReleaseFiles();
        StrokePage->ReleaseFiles();
        KeyNamePage->ReleaseFiles();
    };
    WeakRootBtn = MakeWeakRootButton(main.LessonButtons[2].front());
    main.LessonButtons[2].push_back(WeakRootBtn);
    // Runs after the push_back so that the new button is wired too. BuildLessonPanel leaves the
    // mode 2 buttons unconnected for this loop.
    for (QWidget* button : main.LessonButtons[2])
        if (auto* b = qobject_cast<QAbstractButton*>(button))
            connect(b, &QAbstractButton::clicked, this, [this, button] { BitBtn20Click(button); });
}

void RootLessons::BitBtn20Click(QWidget* sender)
{
    if (sender->property("Tag").toInt() == kAllRootsDrill && !RootFontReady())
        return;
    // Set on every root lesson that gets this far, so choosing 综合练习 after 薄弱字根 switches the
    // restriction off again.
    RootPage->SetWeakRoots(sender == WeakRootBtn);
    // From here on a root lesson starts as every lesson does: sounds, then its page.
    main_.BitBtn1Click(sender);
}

// An unusable font and an exception while reading it each show their own message, and both end in
// false.
bool RootLessons::RootFontReady()
{
    try {
        if (RootFontUsable(ReadOnlyFile(main_.InstallDir / "ZOBU.ZGF")))
            return true;
        ShowMessage(&main_, MsgKind::Error, QString::fromUtf8(kDamagedRootFont));
    } catch (const std::exception&) {
        ShowExceptionBox(std::current_exception());
    }
    return false;
}

} // namespace zobu
