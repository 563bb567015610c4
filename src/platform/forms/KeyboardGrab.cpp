/*
 * Takes an X11 keyboard grab for one window, retrying on a timer until the window is exposed and
 * the grab succeeds. Grab() first releases the former window, and Release() also ends pending
 * retries.
 */
#include "platform/forms/KeyboardGrab.h"

#include <QGuiApplication>
#include <QTimer>

namespace zobu {
namespace {

constexpr int kRetryMs = 100;
// The first try is immediate, so 49 waits of 100 ms give up after about 4.9 seconds.
constexpr int kMaxTries = 50;

bool WindowSystemGrabs()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

KeyboardGrab::KeyboardGrab(QObject* parent) : QObject(parent), retry_(new QTimer(this))
{
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, &KeyboardGrab::TryGrab);
}

KeyboardGrab::~KeyboardGrab()
{
    Release();
}

void KeyboardGrab::Grab(QWindow* window)
{
    Release();
    window_ = window;
    if (!window_ || !WindowSystemGrabs())
        return;
    retry_->setProperty("tries", 0);
    TryGrab();
}

void KeyboardGrab::TryGrab()
{
    const int tries = retry_->property("tries").toInt() + 1;
    retry_->setProperty("tries", tries);
    // The order matters: a window destroyed meanwhile reads as null and is not touched.
    held_ = window_ && window_->isExposed() && window_->setKeyboardGrabEnabled(true);
    if (held_ || !window_ || tries >= kMaxTries)
        retry_->stop();
    else if (!retry_->isActive())
        retry_->start();
}

void KeyboardGrab::Release()
{
    retry_->stop();
    if (held_ && window_)
        window_->setKeyboardGrabEnabled(false);
    held_ = false;
    window_ = nullptr;
}

} // namespace zobu
