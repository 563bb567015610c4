#include "platform/forms/SingleInstance.h"

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/FileBytes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <filesystem>
#include <csignal>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zobu;

namespace {

// The socket name under the given display variables (empty: unset).
QString NameOn(const char* wayland, const char* x)
{
    const QByteArray oldWayland = qgetenv("WAYLAND_DISPLAY"), oldX = qgetenv("DISPLAY");
    const bool hadWayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY"), hadX = qEnvironmentVariableIsSet("DISPLAY");
    *wayland ? qputenv("WAYLAND_DISPLAY", wayland) : qunsetenv("WAYLAND_DISPLAY");
    *x ? qputenv("DISPLAY", x) : qunsetenv("DISPLAY");
    const QString name = InstanceSocketName(QStringLiteral("caption"));
    hadWayland ? qputenv("WAYLAND_DISPLAY", oldWayland) : qunsetenv("WAYLAND_DISPLAY");
    hadX ? qputenv("DISPLAY", oldX) : qunsetenv("DISPLAY");
    return name;
}

} // namespace

TEST(SingleInstance, OneInstancePerDisplayOrSession)
{
    const struct {
        const char* name;
        const char* waylandA;
        const char* xA;
        const char* waylandB;
        const char* xB;
        bool same;
    } cases[] = {
        {"same X display", "", ":18", "", ":18", true},
        {"screen 0 named or not", "", ":18", "", ":18.0", true},
        {"other X display", "", ":18", "", ":19", false},
        {"other screen", "", ":18.0", "", ":18.1", false},
        {"other host", "", "localhost:18", "", ":18", false},
        {"one Wayland session, X displays differ", "wayland-0", ":0", "wayland-0", ":1", true},
        {"other Wayland session", "wayland-0", "", "wayland-1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOn(c.waylandA, c.xA) == NameOn(c.waylandB, c.xB), c.same);
    }
}

// The socket is its owner's alone; one left behind by an instance that ended is taken
// over, anything else at its place is left as it was; it is gone when the instance ends.
TEST(SingleInstance, TheSocketIsPrivateAndOnlyAStaleSocketIsReplaced)
{
    TempDir dir;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
    const QString caption = QStringLiteral("socket test");
    const std::filesystem::path path = InstanceSocketPath(InstanceSocketName(caption));
    ASSERT_EQ(path.parent_path(), dir.path());
    {
        InstanceServer server(caption);
        ASSERT_TRUE(server.isListening());
        struct stat st;
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    // A socket nobody listens on any more.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.native().copy(address.sun_path, path.native().size());
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    EXPECT_FALSE(ActivateRunningInstance(caption, 200));
    EXPECT_TRUE(InstanceServer(caption).isListening());

    // A file planted at the socket's place is not removed.
    WriteBytes(path, "mine");
    EXPECT_FALSE(InstanceServer(caption).isListening());
    EXPECT_EQ(ReadBytes(path), "mine");
    EXPECT_FALSE(ActivateRunningInstance(caption, 200));
    oldTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTmp);
}

// A socket that another user put in the instance's place is not taken for a running
// instance (the start would end silently). Needs root to act as the other user.
TEST(SingleInstance, AnotherUsersSocketIsNotARunningInstance)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
    const QString caption = QStringLiteral("planted socket");
    const std::filesystem::path path = InstanceSocketPath(InstanceSocketName(caption));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.native().copy(address.sun_path, path.native().size());

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other user listens at the instance's place and accepts whatever comes.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0
            || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        for (;;)
            ::close(::accept(fd, nullptr, nullptr));
    }
    char c = 0;
    ::close(ready[1]);
    const bool listening = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    const bool taken = listening && ActivateRunningInstance(caption, 500);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    oldTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTmp);
    ASSERT_TRUE(listening);
    EXPECT_FALSE(taken);
}
