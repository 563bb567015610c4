#pragma once
// Holds the keyboard of the desktop for one window, so that the window manager's keys
// (Alt+Tab, Alt+F4) do not reach the window manager while it is held. The grab is
// taken at the window system (X11) only: Qt still delivers keys to the focused widget
// and the input method still sees them. Released on Release() and in the destructor;
// the window system itself releases it if the process ends.
#include <QObject>
#include <QPointer>
#include <QWindow>

class QTimer;

namespace zobu {

class KeyboardGrab : public QObject {
    Q_OBJECT
public:
    explicit KeyboardGrab(QObject* parent = nullptr);
    ~KeyboardGrab() override;

    // Grabs the keyboard for window, trying again while the window is not yet mapped.
    // Does nothing where the window system has no grabs (Wayland, offscreen).
    void Grab(QWindow* window);
    void Release();
    bool Held() const { return held_; }

private:
    void TryGrab();

    QPointer<QWindow> window_;
    QTimer* retry_;
    bool held_ = false;
};

} // namespace zobu
