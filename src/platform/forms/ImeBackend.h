#pragma once
// The input-method framework of the desktop as the program uses it: the installed
// input methods, which one is on, and switching.
#include <QString>

#include <memory>
#include <vector>

namespace zobu {

// An input method: the id the framework switches by and the name users see.
struct InputMethodInfo {
    QString id;
    QString displayName;
    bool keyboardLayout = false; // a plain keyboard layout (fcitx5 "keyboard-…", IBus "xkb:…")
    int inUse = -1; // place in the desktop's current fcitx5 group or IBus preload list; -1 when not there
};

// The engine of the focused input and whether it takes text (Chinese mode).
struct ImeState {
    QString engine;
    bool active = false;
    bool operator==(const ImeState&) const = default;
};

class ImeBackend {
public:
    virtual ~ImeBackend() = default;
    // Every engine the framework knows, keyboard layouts too.
    virtual std::vector<InputMethodInfo> Methods() = 0;
    virtual ImeState State() = 0;
    // Makes the engine current (when named) and turns it on or off.
    virtual bool SetState(const ImeState& state) = 0;
    // Asks the framework to read its input methods again (after an installation).
    virtual bool Reload() = 0;
    // Makes an installed input method one the desktop can switch to (fcitx5 switches
    // only among the input methods of the current group). True when it is one now.
    virtual bool Enable(const QString& id) = 0;
    // Takes an input method out of what the desktop switches among (fcitx5: every group),
    // before its files go. True when it is in none now.
    virtual bool Disable(const QString& id) = 0;
};

// fcitx5 over D-Bus when it runs, otherwise IBus when it runs, otherwise none.
std::unique_ptr<ImeBackend> DesktopImeBackend();

} // namespace zobu
