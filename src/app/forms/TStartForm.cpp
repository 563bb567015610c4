/*
 * Shows the splash window and starts the main window from it. The constructor lays out a picture
 * and two shadowed texts and centres the window; showing it starts a one-second timer. After a few
 * ticks the timer handler hides the splash, shows the main window, sets the running title and
 * closes the splash, which deletes it.
 */
#include "app/forms/TStartForm.h"

#include "app/forms/TMainWForm.h"
#include "platform/forms/AppTitle.h"
#include "platform/forms/DevicePicture.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/InstallPictures.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace zobu {
namespace {

// The splash picture: a calm blue-to-cream gradient with the program's name.
// Drawn at the screen's resolution.
QPixmap SplashPicture(QSize size, qreal ratio)
{
    QImage img = DeviceImage(size, ratio);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(22, 62, 128));
    g.setColorAt(1, QColor(236, 229, 206));
    p.fillRect(QRect(QPoint(), size), g);
    QFont title(QStringLiteral("隶书"));
    title.setPixelSize(44);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    // The name is drawn twice: first in translucent black, 2 pixels right and down, then in white
    // on top, which gives the shadow.
    p.drawText(QRect(32, 42, size.width(), 60), Qt::AlignLeft, QString::fromUtf8("云梯录入教程"));
    p.setPen(Qt::white);
    p.drawText(QRect(30, 40, size.width(), 60), Qt::AlignLeft, QString::fromUtf8("云梯录入教程"));
    QFont sub = SongFont(18, true);
    p.setFont(sub);
    p.setPen(QColor(255, 244, 200));
    p.drawText(QRect(34, 104, size.width(), 30), Qt::AlignLeft, QStringLiteral("ZOBU2005  五笔字型 · 英文指法"));
    return QPixmap::fromImage(img);
}

} // namespace

TStartForm::TStartForm(QWidget* mainWindow, const std::filesystem::path& installDir)
    : QWidget(nullptr), mainWindow_(mainWindow)
{
    setObjectName("StartForm");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // close() deletes the object, so it must be created with new and not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 498, 246);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(Panel1->rect());
    const QPixmap picture = InstallPicture(installDir, "Splash.bmp");
    // Stretches the picture to the label's 498 by 246, whatever size the installed file has. A
    // missing or unreadable file gives a null pixmap, and the drawn picture takes its place.
    Image1->setScaledContents(true);
    Image1->setPixmap(picture.isNull() ? SplashPicture(Panel1->size(), devicePixelRatioF()) : picture);
    new ShadowLabel(Panel1, "Label2", "Label1", QStringLiteral("Ver:1.517"), SongFont(24, true), Qt::white,
                    Qt::black, QPoint(364, 155));
    new ShadowLabel(Panel1, "Label4", "Label3", QString::fromUtf8("正在装入程序..."), SongFont(16, true),
                    QColor(255, 251, 240), QColor(128, 128, 128), QPoint(12, 211));
    // Has to follow the labels, since it reaches just the children that exist at this point.
    for (QWidget* w : Panel1->findChildren<QWidget*>())
        w->setCursor(Qt::BusyCursor);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TStartForm::Timer1Timer);
    setWindowTitle(ApplicationTitle());
    const QSize screen = ScreenSize();
    // Sized before centring because move() uses width() and height(): on a 1024 by 768 screen the
    // corner lands at (263, 261).
    resize(Panel1->size());
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TStartForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Ticks = 0;
    resize(Panel1->size());
    // Lets the splash paint itself before the waiting time begins.
    QApplication::processEvents();
    Timer1->start();
}

void TStartForm::Timer1Timer()
{
    // Timeouts one to three raise Ticks from 0 to 3 and the fourth gets in here, so the splash
    // stays for about four seconds.
    if (Ticks > 2) {
        // Stopped first: a message box during the main window's first show runs its own event
        // loop, in which another timeout would enter this handler again.
        Timer1->stop();
        // The splash stays on top: it steps aside first, so that a message of the main
        // window's first show is not hidden under it.
        hide();
        if (mainWindow_)
            mainWindow_->show();
        SetApplicationTitle(QString::fromUtf8(kRunningTitle));
        // With the main window already visible, closing the splash does not count as closing the
        // last window, which by Qt's default would end the event loop.
        close();
        return;
    }
    ++Ticks;
}

} // namespace zobu
