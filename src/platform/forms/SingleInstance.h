#pragma once
// One running instance per main-window caption and desktop. The running instance
// listens on a local socket whose name is derived from its caption, the user and the
// display it shows on; a second start on that display connects to it, asks it to come
// to the front, and ends. A start on another display runs on its own, as a search for
// the caption among the windows of one desktop would let it.
//
// The socket lies in the temporary folder (TMPDIR, else /tmp), only its owner may
// connect, and a request from another user is not answered.
#include "platform/core/UniqueFd.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

class QSocketNotifier;

namespace zobu {

// The desktop this process shows on: the Wayland display when there is one (it names
// the session), else the X display with its screen (":18" and ":18.0" are one);
// empty when neither is set.
QString CurrentDisplayId();
QString InstanceSocketName(const QString& caption, const QString& displayId = CurrentDisplayId());
// Where the socket of that name lies.
std::filesystem::path InstanceSocketPath(const QString& name);

// True when an instance with this caption runs; it has then been asked to
// restore, maximise and raise its main window.
bool ActivateRunningInstance(const QString& caption, int timeoutMs = 1000);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(const QString& caption, QObject* parent = nullptr);
    ~InstanceServer() override;
    bool isListening() const { return fd_.Valid(); }

signals:
    void activateRequested();

private:
    void Accept();
    void Listen(const std::filesystem::path& path);

    UniqueFd fd_;
    std::filesystem::path path_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zobu
