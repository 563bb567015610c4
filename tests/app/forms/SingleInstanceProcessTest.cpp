// Two real processes of the program on one installation folder: the second finds
// the first by its caption and ends with exit code 0, the first keeps running.
#include "app/forms/TMainWForm.h"
#include "common/TempDir.h"
#include "common/InstallFixture.h"
#include "platform/forms/SingleInstance.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include <filesystem>
#include <fstream>

using namespace zobu;
namespace fs = std::filesystem;

TEST(SingleInstanceProcess, SecondStartEndsAndLeavesTheFirstRunning)
{
    TempDir dir;
    const fs::path install = dir / "ZOBU2005";
    fs::create_directories(install);
    fs::create_directories(dir / "tmp");
    fs::copy_file(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005" / "ZOBU2005", install / "ZOBU2005");
    test::LayOutInstallation(install);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", QString::fromStdString((dir / "tmp").string())); // the instance socket lives here
    const QString program = QString::fromStdString((install / "ZOBU2005").string());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // Wait until the first instance listens.
    const fs::path socket = dir / "tmp" / InstanceSocketName(QString::fromUtf8(kMainCaption)).toStdString();
    for (int i = 0; i < 200 && !fs::exists(socket); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(fs::exists(socket));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(5000);
}
