#include "platform/forms/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace zobu {
namespace {

constexpr char kActivate[] = "activate\n";

} // namespace

QString CurrentDisplayId()
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wayland:") + wayland;
    QString x = qEnvironmentVariable("DISPLAY");
    if (x.isEmpty())
        return {};
    // "host:display.screen"; the screen defaults to 0.
    if (!x.mid(x.lastIndexOf(u':') + 1).contains(u'.'))
        x += QStringLiteral(".0");
    return QStringLiteral("x11:") + x;
}

QString InstanceSocketName(const QString& caption, const QString& displayId)
{
    const QByteArray key = caption.toUtf8() + '\0' + displayId.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("zobu2005-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

bool ActivateRunningInstance(const QString& caption, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(InstanceSocketName(caption));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(timeoutMs);
    // The running instance answers once it has handled the request.
    socket.waitForReadyRead(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

InstanceServer::InstanceServer(const QString& caption, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this))
{
    const QString name = InstanceSocketName(caption);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        // A socket left behind by an instance that crashed: nobody answers on it.
        QLocalServer::removeServer(name);
        server_->listen(name);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains("activate")) {
                    emit activateRequested();
                    s->write("ok\n");
                    s->flush();
                }
            });
        }
    });
}

bool InstanceServer::isListening() const
{
    return server_->isListening();
}

} // namespace zobu
