#pragma once
// One running instance per main-window caption. The running instance listens on a
// local socket whose name is derived from its caption (and the user); a second
// start connects to it, asks it to come to the front, and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace zobu {

QString InstanceSocketName(const QString& caption);

// True when an instance with this caption runs; it has then been asked to
// restore, maximise and raise its main window.
bool ActivateRunningInstance(const QString& caption, int timeoutMs = 1000);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(const QString& caption, QObject* parent = nullptr);
    bool isListening() const;

signals:
    void activateRequested();

private:
    QLocalServer* server_;
};

} // namespace zobu
