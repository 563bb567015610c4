#include "platform/forms/CaretRest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

namespace zobu {

CaretRest::CaretRest(std::chrono::milliseconds idle, QObject* parent)
    : QObject(parent), idle_(idle), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &CaretRest::Check);
    QCoreApplication::instance()->installEventFilter(this);
    sinceActivity_.start();
    timer_->start(idle_);
}

CaretRest::~CaretRest()
{
    if (Resting())
        QGuiApplication::styleHints()->setCursorFlashTime(restedFlashTime_);
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
        Wake();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Every key passes here, so a key only notes the time; the timer looks again when
// it runs out.
void CaretRest::Wake()
{
    sinceActivity_.restart();
    if (!Resting()) {
        if (!timer_->isActive())
            timer_->start(idle_);
        return;
    }
    QGuiApplication::styleHints()->setCursorFlashTime(restedFlashTime_);
    restedFlashTime_ = 0;
    timer_->start(idle_);
}

void CaretRest::Check()
{
    const auto quiet = std::chrono::milliseconds(sinceActivity_.elapsed());
    if (quiet < idle_) {
        timer_->start(idle_ - quiet);
        return;
    }
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    if (flashTime <= 0)
        return; // the desktop does not blink; nothing to rest until the next key
    hints->setCursorFlashTime(0);
    restedFlashTime_ = flashTime;
}

} // namespace zobu
