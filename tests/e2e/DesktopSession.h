#pragma once
// A private desktop for tests that need the real input-method frameworks: HOME and
// every XDG folder in a temporary folder, an X server of its own (Xvfb), a session bus
// of its own (dbus-daemon without service activation) and, on request, fcitx5 or
// IBus. Nothing reaches the user's home or the machine's desktop session.
// Every wait is bounded; what did not start is named in Problem().
#include "common/TempDir.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zobu::test {

class ChildProcess;

class DesktopSession {
public:
    // Points HOME and the XDG folders into a temporary folder and starts the X server
    // and the session bus, setting DISPLAY and DBUS_SESSION_BUS_ADDRESS. Call before the
    // QApplication is made.
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Starts fcitx5 with the addons a table input method needs and waits until it owns
    // its bus name. Needs the QApplication.
    bool StartFcitx5(int timeoutMs);
    // Starts ibus-daemon (no panel, no settings daemon) and waits until it writes the
    // address of its bus for this display. Before the QApplication: Qt's IBus input
    // context looks for a running daemon only when it is made.
    bool StartIBus(int timeoutMs);
    // The last lines a started program wrote, for a failure message.
    std::string LogTail(const std::string& program) const;

    // Sends key names (X keysyms: "k", "space") as real key presses to the focused
    // window through XTest, letting the application run meanwhile.
    bool TypeKeys(const QStringList& keys, int timeoutMs);

private:
    ChildProcess* Start(const std::vector<std::string>& argv, bool pipeOut = false);
    // The address ibus-daemon wrote for this display; empty before it takes clients.
    QString IBusAddress() const;
    // Waits until ready() (bounded) or the child exits; names the failure.
    bool Started(ChildProcess& child, const std::function<bool()>& ready, int timeoutMs);

    TempDir root_;
    std::vector<std::unique_ptr<ChildProcess>> children_;
    std::string problem_;
};

} // namespace zobu::test
