#include "platform/forms/SingleInstance.h"

#include "platform/core/UniqueFd.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zobu {
namespace {

constexpr char kActivate[] = "activate\n";
constexpr char kAnswer[] = "ok\n";
constexpr std::chrono::milliseconds kClientWait{2000};

// The address of path; false when it does not fit.
bool AddressOf(const std::filesystem::path& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.data(), text.size());
    return true;
}

UniqueFd NewSocket()
{
    return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

// Waits until fd is ready for events or the time is up.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point end)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0)
            return (p.revents & (events | POLLHUP)) != 0;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// Whether the other end of a connected socket runs as this user.
bool SameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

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

std::filesystem::path InstanceSocketPath(const QString& name)
{
    return std::filesystem::path(QDir::tempPath().toStdString()) / name.toStdString();
}

bool ActivateRunningInstance(const QString& caption, int timeoutMs)
{
    sockaddr_un address;
    if (!AddressOf(InstanceSocketPath(InstanceSocketName(caption)), address))
        return false;
    const UniqueFd fd = NewSocket();
    // Only an instance of this user counts: a socket another user put in the
    // instance's place must not stop the program from starting.
    if (!fd.Valid() || ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || !SameUser(fd.Get()))
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::send(fd.Get(), kActivate, sizeof kActivate - 1, MSG_NOSIGNAL) > 0 && WaitFor(fd.Get(), POLLIN, end)) {
        // The running instance answers once it has handled the request.
        char reply[16];
        (void)!::recv(fd.Get(), reply, sizeof reply, 0);
    }
    return true;
}

InstanceServer::InstanceServer(const QString& caption, QObject* parent) : QObject(parent)
{
    Listen(InstanceSocketPath(InstanceSocketName(caption)));
}

InstanceServer::~InstanceServer()
{
    if (fd_.Valid())
        ::unlink(path_.c_str());
}

void InstanceServer::Listen(const std::filesystem::path& path)
{
    sockaddr_un address;
    if (!AddressOf(path, address))
        return;
    UniqueFd fd = NewSocket();
    if (!fd.Valid())
        return;
    auto bindTo = [&] { return ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
    bool bound = bindTo();
    if (!bound && errno == EADDRINUSE) {
        // A socket of ours left behind by an instance that ended without removing it
        // (nobody answered on it a moment ago). Anything else there is left alone.
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid()
            && ::unlink(path.c_str()) == 0)
            bound = bindTo();
    }
    if (!bound || ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.Get(), 8) != 0) {
        if (bound)
            ::unlink(path.c_str());
        return;
    }
    fd_ = std::move(fd);
    path_ = path;
    notifier_ = new QSocketNotifier(fd_.Get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InstanceServer::Accept);
}

void InstanceServer::Accept()
{
    const int client = ::accept4(fd_.Get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    if (!SameUser(client)) {
        ::close(client);
        return;
    }
    // A request is one short line, sent at once; a client that sends nothing within a
    // moment, or more than a line, is dropped.
    struct Client {
        int fd;
        std::string request;
        bool open = true;
    };
    auto state = std::make_shared<Client>(Client{client, {}});
    auto* reader = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto finish = [state, reader] {
        if (!state->open)
            return;
        state->open = false;
        reader->setEnabled(false);
        ::close(state->fd);
        reader->deleteLater();
    };
    connect(reader, &QSocketNotifier::activated, this, [this, state, finish] {
        char buffer[64];
        const ssize_t n = ::recv(state->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0 && state->request.size() < 256) {
            state->request.append(buffer, static_cast<size_t>(n));
            if (state->request.find("activate") == std::string::npos)
                return;
            emit activateRequested();
            (void)!::send(state->fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            finish();
            return;
        }
        finish();
    });
    QTimer::singleShot(kClientWait, reader, finish);
}

} // namespace zobu
