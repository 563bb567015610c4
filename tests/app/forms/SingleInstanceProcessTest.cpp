// Real processes of the program on one installation folder: a second start on the same
// display finds the first by its caption and ends with exit code 0, the first keeps
// running; a start on another display runs an instance of its own.
#include "app/forms/TMainWForm.h"
#include "common/TempDir.h"
#include "common/InstallFixture.h"
#include "platform/forms/SingleInstance.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Local sockets in a folder; each running instance listens on one.
long SocketCount(const fs::path& folder)
{
    long n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.is_socket() ? 1 : 0;
    return n;
}

bool WaitForSockets(const fs::path& folder, long count)
{
    for (int i = 0; i < 200 && SocketCount(folder) < count; ++i)
        QThread::msleep(50);
    return SocketCount(folder) >= count;
}

} // namespace

TEST(SingleInstanceProcess, SecondStartOnTheSameDisplayEndsAndOneOnAnotherDisplayRuns)
{
    TempDir dir;
    const fs::path install = dir / "ZOBU2005";
    fs::create_directories(install);
    fs::create_directories(dir / "tmp");
    fs::copy_file(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005" / "ZOBU2005", install / "ZOBU2005");
    test::LayOutInstallation(install);

    // Offscreen windows, but each process believes it shows on the display it is given.
    const auto environment = [&](const char* display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", QString::fromStdString((dir / "tmp").string())); // the instance sockets live here
        env.remove("WAYLAND_DISPLAY");
        env.insert("DISPLAY", display);
        return env;
    };
    const QString program = QString::fromStdString((install / "ZOBU2005").string());

    QProcess first;
    first.setProcessEnvironment(environment(":97"));
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(WaitForSockets(dir / "tmp", 1));

    QProcess second;
    second.setProcessEnvironment(environment(":97.0"));
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    QProcess elsewhere;
    elsewhere.setProcessEnvironment(environment(":98"));
    elsewhere.start(program, {});
    ASSERT_TRUE(elsewhere.waitForStarted(5000));
    EXPECT_TRUE(WaitForSockets(dir / "tmp", 2));
    EXPECT_EQ(elsewhere.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);

    for (QProcess* p : {&first, &elsewhere}) {
        p->kill();
        p->waitForFinished(5000);
    }
}
