#pragma once
// An input method held for one window: switched on whenever the window asks for it,
// and the engine that was active before given back when the hold ends (Release or
// the destructor).
#include <QString>

namespace zobu {

class ImeHold {
public:
    explicit ImeHold(QString name);
    ~ImeHold();
    ImeHold(const ImeHold&) = delete;
    ImeHold& operator=(const ImeHold&) = delete;

    // Switches the desktop to the held input method (by display name or id); the
    // service remembers the engine active before the first switch.
    void SwitchOn();
    // Gives the desktop back the engine that was active before the first switch.
    void Release();

private:
    QString name_;
    bool switched_ = false;
};

} // namespace zobu
