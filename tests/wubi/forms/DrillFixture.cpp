/*
 * Prepares an installation folder, opens the main window on it and drives that window with
 * simulated clicks, keys and input-method events. SetUp writes the files and installs the message
 * hook and screen size before it creates the window, and TearDown destroys the window before it
 * removes them. A test calls StartDrill, feeds answers with Type or Commit, and finishes with
 * EndDrill, which reads the modal report from a timer while the ending call is still blocked.
 */
#include "DrillFixture.h"

#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/SoundFiles.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "practice/core/KeyRect.h"
#include "practice/forms/TChJBGForm.h"
#include "wubi/core/WubiKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zobu::test {

GlyphFont DrillFont()
{
    GlyphFont font;
    // Nine keys get 9 roots and sixteen get 7, which makes 193; one more for each of the first
    // seven keys gives 200. The largest count is 10.
    for (int k = 0; k < kWubiKeyCount; ++k) {
        // Unequal counts that add up to 200.
        font.rootCounts[k] = (k % 3 == 0 ? 9 : 7) + (k < 7 ? 1 : 0);
        for (auto& glyph : font.roots[k])
            for (int r = kSquareFirst; r <= kSquareLast; ++r)
                for (int c = kSquareFirst; c <= kSquareLast; ++c)
                    SetGlyphPixel(glyph, 1, c, r);
    }
    Glyph64 wrong{}, position{};
    for (int i = 0; i < kGlyphSide; ++i) {
        SetGlyphPixel(wrong, 1, i, i);
        SetGlyphPixel(wrong, 1, kGlyphSide - 1 - i, i);
        for (int r = 0; r < 4; ++r)
            SetGlyphPixel(position, 1, i, r);
    }
    // The first pass of the loop already set this corner to 1, so the second layer is written
    // after it.
    SetGlyphPixel(wrong, 2, 15, 0);
    font.marks = {wrong, position};
    return font;
}

void DrillTest::SetUp()
{
    WriteBytes(install / "AdminPassword.txt", "60291847\n");
    std::vector<KeyRect> rects;
    // Lays the keys out in rows of ten without overlap: n = 23 is column 3, row 2, so its
    // rectangle runs from (150, 40) to (190, 58).
    for (int n = 0; n < kKeyRectCount; ++n)
        rects.push_back({(n % 10) * 50, (n / 10) * 20, (n % 10) * 50 + 40, (n / 10) * 20 + 18});
    WriteBytes(install / "ZOBU.KPF", EncodeKeyRects(rects));
    WriteBytes(install / "ZOBU.ZGF", EncodeGlyphFont(DrillFont()));
    // Long enough to be still playing when a test looks.
    WriteBytes(install / "Key.wav", soundfiles::Wave(3000));
    WriteBytes(install / "Error.wav", soundfiles::Wave(3000));
    LayOutInstallation(install.path());
    // Records the text and answers true in place of a message box, so tests can compare the
    // messages.
    SetMessageHook([this](MsgKind, const QString& text, const QString&, MsgButtons) {
        messages.push_back(text);
        return true;
    });
    OverrideScreenSize(QSize(1024, 768));
    main = std::make_unique<TMainWForm>(install.path());
    // Set after construction to replace whatever the constructor left; 600 seconds show as ten
    // minutes.
    main->SysSetting.LxTime = 600;
    main->SysSetting.AutoHelp = true;
    main->SysSetting.LxKeyMusic = true;
    main->SysSetting.LxBackMusic = false;
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

void DrillTest::TearDown()
{
    main.reset();
    // The hook captures this fixture, so it must not outlive it.
    SetMessageHook(nullptr);
    OverrideScreenSize(std::nullopt);
}

void DrillTest::StartDrill(const char* button)
{
    QTest::mouseClick(Find<QWidget>("SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
    QApplication::setActiveWindow(main.get());
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

QString DrillTest::Text(const char* label) const
{
    // A missing label yields a text such as "<no Label71>", so a comparison fails and names it,
    // and a check for empty text fails too.
    const QLabel* l = main->findChild<QLabel*>(label);
    return l ? l->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(label));
}

void DrillTest::Type(const char* widget, const std::string& keys)
{
    // Looked up once, so all keys go to this widget even if the focus moves meanwhile.
    QWidget* w = Find<QWidget>(widget);
    for (const char c : keys) {
        if (c == '\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClick(w, c);
    }
}

void DrillTest::Commit(const char* widget, const std::string& text)
{
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(text));
    // sendEvent delivers before it returns, so the event can live on the stack and its effect can
    // be checked at once.
    QApplication::sendEvent(Find<QWidget>(widget), &event);
}

std::map<std::string, QString> DrillTest::EndDrill(const std::function<void()>& end)
{
    std::map<std::string, QString> shown;
    QTimer poll;
    poll.setInterval(10);
    // Runs inside the report's own event loop. Ticks before the report is up find no TChJBGForm
    // and do nothing; if none ever appears, the map stays empty.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* report = qobject_cast<TChJBGForm*>(QApplication::activeModalWidget());
        if (!report)
            return;
        // Labels without a name are skipped, as they would all share the empty key.
        for (const QLabel* label : report->findChildren<QLabel*>())
            if (!label->objectName().isEmpty())
                shown[label->objectName().toStdString()] = label->text();
        if (report->RecordButton)
            shown["RecordButton"] = report->RecordButton->text();
        report->close();
    });
    // Must start before end(), which returns only once the report is closed.
    poll.start();
    end();
    // The window manager gives the activation back when the report closes.
    QApplication::setActiveWindow(main.get());
    return shown;
}

std::map<std::string, QString> DrillTest::EndDrill(const char* button)
{
    return EndDrill([&] { QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton); });
}

bool DrillTest::Idle() const
{
    // The timer alone would not do: after the countdown reaches zero it is stopped, but the drill
    // is still busy.
    return !main->Busy && !main->PageControl1->isVisible() && main->MPanel->isEnabled() && !main->KPanel->isVisible()
           && !main->LxTimer1->isActive();
}

} // namespace zobu::test
